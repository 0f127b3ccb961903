// Whether the page may take the focus or scroll: on its own, always; in a
// frame of another page, such as a course's, only once the learner has
// acted in it, and while its focus is there, so that the page around it
// keeps its place and its focus. A click in a course page of the same site
// counts as acting in the frame too.
export const mayMove = () => window.top === window ||
    (navigator.userActivation?.hasBeenActive === true && document.hasFocus());

const MARGIN_PX = 8;

// Scrolls the page's own window, where it may, by as little as brings the
// element into view. A page in a frame scrolls itself alone, never the page
// around it, as scrolling an element into view would.
export function reveal(element) {
    const { top, bottom } = element.getBoundingClientRect();
    const below = bottom + MARGIN_PX - innerHeight;
    if (mayMove() && (top < 0 || below > 0)) {
        scrollBy({ top: top < 0 ? top - MARGIN_PX : Math.min(below, top - MARGIN_PX) });
    }
}
