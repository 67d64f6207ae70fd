#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace plunge {

// The dotted name (`result.next`) by which scripts tap an element and the trace reports it.
// Records `ui` {element, shown} each time the element becomes shown or hidden in the hierarchy,
// through its own active flag or a parent's: shown when it wakes active (at boot, or when made
// or instantiated in a live scene), so the trace starts with every element shown at boot;
// elements that start hidden record nothing until first shown. Destroying an element records
// nothing: it is gone rather than hidden, and teardown stays out of the trace.
class UiName : public Component {
public:
    explicit UiName(std::string element) : _element(std::move(element)) {}

    const std::string& Element() const { return _element; }

protected:
    void OnEnable() override { Record(true); }
    void OnDisable() override;

private:
    void Record(bool shown) const;

    std::string _element;
};

}  // namespace plunge
