// Base of the data-file holders: owns one open file and publishes it to the holder's accessors while it lives.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/DataDigest.h"
#include "foundation/Exception.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResourceNotFoundException.h"
#include "foundation/StringC.h"
#include "platform/HostFile.h"

// Holder is the deriving class; each holder has its own published file.
template <class Holder>
class ResFileHolder {
public:
    virtual ~ResFileHolder() {
        // A later holder of the same kind may have taken over the published file.
        if (published_ == file_.get()) published_ = nullptr;
    }
    ResFileHolder(const ResFileHolder&) = delete;
    ResFileHolder& operator=(const ResFileHolder&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile() { return published_; }

    // The same for the accessors, which need the holder to exist: a missing one is reported.
    static ResFile* RequireFile() {
        ORV_ASSERT(published_);
        return published_;
    }

protected:
    // The file by its game name. Throws the file layer's exception, naming the file, when it
    // cannot be opened. What it holds goes into the digest of the data this machine plays with.
    explicit ResFileHolder(const char* name) : ResFileHolder(name, platform::ResolvePath(name)) {}

    // Reads every resource of the tag now, so a file that cannot be right is refused at start,
    // naming itself and the field at fault. Records that look things up in other files (a
    // design its hull and technologies) name those files too: either may be the damaged one.
    void ReadAllOf(int32_t tag, std::initializer_list<const ResFile*> readWith = {}) {
        const std::string name(file_->GetPath().Chars());
        std::string others;
        for (const ResFile* other : readWith)
            if (other) others += (others.empty() ? " (read with " : ", ") + std::string(other->GetPath().Chars());
        if (!others.empty()) others += ")";
        if (file_->CountResources(tag) == 0) throw FormatException(KeepMessage(name + ": no records of its kind"));
        try {
            for (int index = 0; index < file_->CountResources(tag); ++index) file_->GetResourceByIndex(tag, index);
        } catch (const FormatException& error) {
            throw FormatException(KeepMessage(name + ": " + error.GetText() + others));
        } catch (const ResourceNotFoundException& error) {
            throw FormatException(KeepMessage(name + ": " + error.GetMessage() + others));
        }
    }

private:
    ResFileHolder(const char* name, const std::string& path)
        : file_(std::make_unique<ResFile>(StringC(path.c_str()), 0)) {
        published_ = file_.get();
        DataDigest::Read(name, path);
    }

    std::unique_ptr<ResFile> file_;
    inline static ResFile* published_ = nullptr;
};
