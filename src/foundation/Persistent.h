// The saved form of an object: its class id, its record on a stream, and the size of that record.
#pragma once

#include <cstdint>

class Stream;

// Most records end with this value; a reader that finds another value has lost its place.
constexpr int32_t kEndMarker = 1997;

class Persistent {
public:
    // The class id of a class that is never created through the class registry.
    static constexpr int32_t kUnregistered = -1;

    Persistent() = default;
    virtual ~Persistent() = default;

    // The bytes Write produces, counted without writing them anywhere.
    virtual int32_t GetStreamSize() const;
    virtual int32_t GetClassType() const { return kUnregistered; }
    // A class reads and writes its base's record first, then its own fields.
    virtual Stream& Read(Stream& stream) { return stream; }
    virtual Stream& Write(Stream& stream) const { return stream; }

protected:
    Persistent(const Persistent&) = default;
    Persistent& operator=(const Persistent&) = default;
};

Stream& ReadPersistent(Stream& stream, Persistent& object);
Stream& WritePersistent(Stream& stream, const Persistent& object);

// Reads the end marker of a record; any other value throws FormatException.
void ReadEndMarker(Stream& stream);
void WriteEndMarker(Stream& stream);
