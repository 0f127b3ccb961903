// Whether the page may take the focus or scroll: on its own, always; in a
// frame of another page, such as a course's, only once the learner has
// acted in it, so that the page around it keeps its place and its focus.
export const mayMove = () => window.top === window || navigator.userActivation?.hasBeenActive === true;
