// The class registry: class ids and their factories, in the order of registration.
#include "foundation/ClassRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

struct ClassEntry {
    int32_t classId;
    ClassFactory factory;
};

constexpr size_t kMaxEntries = 32766;

// Filled before main() by the registrations of every file, in the same order in every program;
// made before any of them runs, whatever the order of start-up.
constinit std::vector<ClassEntry> gRegistry;

std::vector<ClassEntry>& Registry() { return gRegistry; }

const ClassEntry* FindEntry(int32_t classId) {
    const auto& registry = Registry();
    auto found = std::find_if(registry.begin(), registry.end(),
                              [classId](const ClassEntry& entry) { return entry.classId == classId; });
    return found == registry.end() ? nullptr : &*found;
}

}  // namespace

void RegisterClass(int32_t classId, ClassFactory factory) {
    ORV_ASSERT(factory != nullptr && Registry().size() < kMaxEntries);
    if (!factory || Registry().size() >= kMaxEntries) return;
    Registry().push_back({classId, factory});
}

bool IsClassRegistered(int32_t classId) { return FindEntry(classId) != nullptr; }

int CountRegisteredClasses() { return static_cast<int>(Registry().size()); }

void ResetClassRegistry() { Registry().clear(); }

std::unique_ptr<Persistent> CreateObject(int32_t classId) {
    const ClassEntry* entry = FindEntry(classId);
    return entry ? entry->factory() : nullptr;
}

std::unique_ptr<Persistent> ReadObject(Stream& stream) {
    int32_t classId = Persistent::kUnregistered;
    stream.ReadInt(classId);
    std::unique_ptr<Persistent> object = CreateObject(classId);
    if (!object) throw FormatException::Refused("object of class " + std::to_string(classId) + ", which no class has");
    object->Read(stream);
    return object;
}

void WriteObject(Stream& stream, const Persistent& object) {
    // An object that cannot be made by id could never be read back.
    ORV_ASSERT(object.GetClassType() != Persistent::kUnregistered);
    stream.WriteLong(object.GetClassType());
    object.Write(stream);
}
