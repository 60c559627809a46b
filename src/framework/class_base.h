#pragma once

namespace inkpass {

/// A disposable base with no singleton behind it. Close() and Dispose() both end in the
/// overridable Dispose(true); derived classes that override it add
/// `using ClassBase::Dispose;`.
class ClassBase {
public:
    ClassBase() = default;
    virtual ~ClassBase() = default;
    ClassBase(const ClassBase&) = delete;
    ClassBase& operator=(const ClassBase&) = delete;

    virtual void Close() { Dispose(true); }
    virtual void Dispose() { Dispose(true); }

protected:
    /// Marks the object disposed, once.
    virtual void Dispose(bool disposing) {
        (void)disposing;
        if (!disposedValue) {
            disposedValue = true;
        }
    }

    bool disposedValue = false;
};

} // namespace inkpass
