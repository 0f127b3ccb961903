// Whether the page may take the focus or scroll: on its own, always; in a
// frame of another page, such as a course's, only once the learner has
// acted in it, and while its focus is there, so that the page around it
// keeps its place and its focus. A click in a course page of the same site
// counts as acting in the frame too.
export const mayMove = () => window.top === window ||
    (navigator.userActivation?.hasBeenActive === true && document.hasFocus());

const MARGIN_PX = 8;

// Scrolls the page's own window, where it may, by as little as brings the
// element into view, and from another above it, where the two fit in the
// window together. A page in a frame scrolls itself alone, never the page
// around it, as scrolling an element into view would.
export function reveal(element, from = element) {
    const box = element.getBoundingClientRect();
    const above = from.getBoundingClientRect().top;
    const top = box.bottom - above + 2 * MARGIN_PX <= innerHeight ? above : box.top;
    const below = box.bottom + MARGIN_PX - innerHeight;
    if (mayMove() && (top < 0 || below > 0)) {
        scrollBy({ top: top < 0 ? top - MARGIN_PX : Math.min(below, top - MARGIN_PX) });
    }
}
