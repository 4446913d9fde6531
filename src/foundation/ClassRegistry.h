// The table from class id to factory through which objects of a class known only by id are made.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Persistent.h"

class Stream;

using ClassFactory = std::unique_ptr<Persistent> (*)();

// The factory of a class that can be made with no arguments.
template <class T>
std::unique_ptr<Persistent> MakePersistent() {
    return std::make_unique<T>();
}

// Appends an entry. Ids are not checked for repeats: the first entry with an id is the one used.
void RegisterClass(int32_t classId, ClassFactory factory);
template <class T>
void RegisterClass(int32_t classId) {
    RegisterClass(classId, &MakePersistent<T>);
}

bool IsClassRegistered(int32_t classId);
int CountRegisteredClasses();
// Empties the registry (start-up fills it again; tests start from nothing).
void ResetClassRegistry();

// A new object of the class, or null when no entry has the id.
std::unique_ptr<Persistent> CreateObject(int32_t classId);

// The stream form of an object of a registered class: int32 class id, then its record.
// An id that no entry has throws FormatException (the record after it cannot be read).
std::unique_ptr<Persistent> ReadObject(Stream& stream);
void WriteObject(Stream& stream, const Persistent& object);
