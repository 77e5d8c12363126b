#pragma once

namespace engine {

// A widget that places other widgets' rectangles (a slider its fill and handle) and may put that
// off until the rectangles are read: LayoutQueue and RectTransform ask it to place what it owes.
class ILayoutController {
public:
    // Places every rectangle this controller still owes; nothing when it owes none.
    virtual void PlacePendingLayout() = 0;

protected:
    ~ILayoutController() = default;
};

}  // namespace engine
