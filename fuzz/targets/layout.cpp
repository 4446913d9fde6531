// Window layouts: the designers' layout text compiled into a 'VIEW' record, which the pane classes
// then read and write as the build does, and print back as text; or a 'VIEW' record from bytes
// (a view file's record) read through the class registry with every pane class known, and
// printed.
//
// Input: a byte choosing the kind (even: layout text, odd: record, class id first), then the text
// or record.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "foundation/Persistent.h"
#include "support/FuzzWorld.h"
#include "ui/LayoutCompiler.h"
#include "ui/PaneClass.h"
#include "ui/RegisterPaneClasses.h"

namespace {

void Enter() {
    FuzzWorld::Enter();
    static const bool registered = [] {
        RegisterPaneClasses();
        return true;
    }();
    (void)registered;
}

// Read as a view file's record is read, then written again.
void ReadAndWrite(const std::vector<uint8_t>& record) {
    MemoryStream in(record);
    std::unique_ptr<Persistent> object = ReadObject(in);
    MemoryStream out;
    if (object) WriteObject(out, *object);
}

void Compile(std::string_view text) {
    const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(text, "fuzzed.lay");
    try {
        ReadAndWrite(compiled.record);
    } catch (const Exception&) {
        // The build refuses a layout its classes cannot read; the printer still may print it.
    }
    const std::string printed = LayoutCompiler::PrintView(compiled.record);
    // A printed record is a layout of the same window.
    try {
        if (LayoutCompiler::CompileText(printed, "printed.lay").record == compiled.record) return;
    } catch (const Exception&) {
    }
    std::abort();
}

void Read(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record(data, data + size);
    // Only panes: other classes have their own targets.
    MemoryStream head(record);
    int32_t classId = 0;
    head.ReadInt(classId);
    if (FindPaneClass(classId) == nullptr) return;
    try {
        ReadAndWrite(record);
    } catch (const Exception&) {
    }
    LayoutCompiler::PrintView(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Enter();
    if (size < 1) return 0;
    try {
        if (data[0] % 2 == 0) {
            Compile(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        } else {
            Read(data + 1, size - 1);
        }
    } catch (const Exception&) {
    }
    return 0;
}
