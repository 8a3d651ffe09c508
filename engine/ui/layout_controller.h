// A component that places the elements below its own during the canvas layout (stacks, scroll views).
#pragma once

namespace engine::ui {

// The canvas layout visits the tree parents first. On each element it places the element itself, then
// calls BeforeChildren of its enabled controllers, lays out the children, and calls AfterChildren.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Place the children (their anchors, offsets and sizes); the element's own size is known.
    virtual void BeforeChildren() {}
    // The children and their subtrees are placed (sizes that depend on their content are known).
    virtual void AfterChildren() {}
};

}  // namespace engine::ui
