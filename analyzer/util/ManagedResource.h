// Abstract base of a pool shared by many users and released when the last one leaves. The users move the
// count themselves; the one that brings it from 1 to 0 calls _release().
#pragma once

class ManagedResource {
public:
    virtual void _release() = 0;
    virtual ~ManagedResource() = 0;

    // Helpers for the usual pattern: connect raises the count; disconnect lowers it and releases the
    // resource when the last user leaves. Both return the new count.
    int connectUser() { return ++users; }
    int disconnectUser()
    {
        if (users > 0 && --users == 0)
            _release();
        return users;
    }

    int users = 0;  // number of connected users; 0 at construction
};

inline ManagedResource::~ManagedResource() { }
