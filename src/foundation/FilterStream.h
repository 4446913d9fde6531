// The base of every stream that wraps another: each operation goes on to the inner stream.
#pragma once

#include "foundation/Stream.h"

class FilterStream : public Stream {
public:
    // The inner stream is not owned and must outlive this one.
    explicit FilterStream(Stream* inner) : inner_(inner) {}

    int32_t Tell() override { return inner_->Tell(); }
    int32_t Seek(int32_t pos) override { return inner_->Seek(pos); }
    int32_t GetSize() override { return inner_->GetSize(); }
    int32_t SetSize(int32_t size) override { return inner_->SetSize(size); }
    int32_t Read(void* buffer, int32_t count) override { return inner_->Read(buffer, count); }
    int32_t Write(const void* buffer, int32_t count) override { return inner_->Write(buffer, count); }
    bool IsEof() override { return inner_->IsEof(); }

    Stream* GetInner() const { return inner_; }

protected:
    Stream* inner_;
};
