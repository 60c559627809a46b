#pragma once

namespace platform {

/// Something with an opacity a fade tween can drive (the UI image implements it). A fade holds
/// a handle to the component, so the implementer must also be a platform::Object.
class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    [[nodiscard]] virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;

protected:
    IAlphaTarget() = default;
    IAlphaTarget(const IAlphaTarget&) = default;
    IAlphaTarget& operator=(const IAlphaTarget&) = default;
};

} // namespace platform
