#pragma once

namespace inkpass {

/// What the singleton creators call once on every instance they hand out for the first time.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;

protected:
    ISingleton() = default;
    ISingleton(const ISingleton&) = default;
    ISingleton& operator=(const ISingleton&) = default;
};

} // namespace inkpass
