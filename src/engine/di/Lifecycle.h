#pragma once

namespace plunge {

// Called once by the container after all injection and before any Start.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Called once by the container at teardown.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace plunge
