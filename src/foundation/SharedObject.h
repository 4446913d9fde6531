// Base of objects held by several users at once (the resources), freed when the last one lets go.
#pragma once

#include <cstdint>

class SharedObject {
public:
    SharedObject() = default;
    // Deleting an object that someone still holds is reported; it is deleted all the same.
    virtual ~SharedObject();
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    SharedObject* AddRef();
    // Drops one reference and destroys the object when none is left; returns the new count.
    // The object must not be touched after a return of 0.
    int Release();
    uint16_t GetUseCount() const { return useCount_; }

protected:
    // How a released object goes away; a class that recycles its objects may override it.
    virtual void Destroy();

private:
    uint16_t useCount_ = 0;
};
