// The capability lines of a technology: a label and its value per line, chosen by the
// technology's kind (range, engine, weapon ...). Shared by the research and ship design screens.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CommandListener.h"
#include "foundation/StringC.h"
#include "ui/Pane.h"

class StringListId;

class Tech;

class Techcap : public Pane, public CommandListener {
public:
    static constexpr int32_t kClassId = 18002;
    // The message whose data points at a 16-bit technology number.
    static constexpr int32_t kShowTech = 1005;
    static const StringListId kLabels;
    static constexpr int32_t kLineHeight = 14;

    struct Line {
        int32_t label;  // entry of the label list
        StringC value;
    };

    Techcap() = default;
    int32_t GetClassType() const override { return kClassId; }

    void SetTech(int32_t tech) { tech_ = tech; }
    int32_t GetTech() const { return tech_; }
    void OnCommand(int32_t message, void* data) override;

    // The lines of a technology, top to bottom; none for installations and improvements.
    static std::vector<Line> Lines(const Tech& tech);

protected:
    void Draw() override;

private:
    int32_t tech_ = 0;
};
