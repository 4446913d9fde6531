// Keeps one loaded resource alive for as long as the code that fetched it needs it.
#pragma once

class Resource;

class ResHandle {
public:
    explicit ResHandle(Resource* resource);
    virtual ~ResHandle();
    ResHandle(const ResHandle&) = delete;
    ResHandle& operator=(const ResHandle&) = delete;

    Resource* Get() const { return resource_; }

private:
    Resource* resource_;
};
