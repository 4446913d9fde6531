// The controls' class ids, factories and layout fields, in record order.
#include "ui/RegisterControlClasses.h"

#include "foundation/ClassRegistry.h"
#include "ui/AnimatingBtn.h"
#include "ui/Animation.h"
#include "ui/Arwbtn.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ClickLabel.h"
#include "ui/DarkTitle.h"
#include "ui/Darklist.h"
#include "ui/HotSpotButton.h"
#include "ui/Label.h"
#include "ui/MastPane.h"
#include "ui/PaneClass.h"
#include "ui/Pictpane.h"
#include "ui/Scroll.h"
#include "ui/Slider.h"
#include "ui/StrSlidr.h"
#include "ui/Stxtpane.h"
#include "ui/TextEntry.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "ui/TriStateBtn.h"
#include "ui/VolControl.h"

namespace {

using T = LayoutFieldType;
// kList marks a field that holds a string list's id, and kEntry one that holds an entry in it. The
// nullptr and 0 written before them stand where a Group field gives its member table and count.
constexpr LayoutFieldNames kList = LayoutFieldNames::StringList;
constexpr LayoutFieldNames kEntry = LayoutFieldNames::ListEntry;

// Alignment comes before style here, while the checkbox and label tables put style first. Both are
// UInt8, so a swap would compile and still put the values in the wrong fields.
constexpr LayoutField kButtonFields[] = {
    {"kind", T::UInt8},          {"picture", T::Int32},       {"captionList", T::Int32, nullptr, 0, kList},
    {"captionIndex", T::Int32, nullptr, 0, kEntry},  {"textColour", T::UInt8},    {"pressedColour", T::UInt8},
    {"disabledColour", T::UInt8}, {"shadowColour", T::UInt8}, {"alignment", T::UInt8},
    {"style", T::UInt8},         {"font", T::UInt8},          {"textX", T::Int32},
    {"textY", T::Int32},         {"shiftX", T::Int32},        {"shiftY", T::Int32},
    {"sound", T::Int32},
};
// The first thirteen fields, kind to textY, repeat kButtonFields. Then framesX and framesY stand
// where a button has its shifts, and two frame fields follow the sound.
constexpr LayoutField kAnimatingButtonFields[] = {
    {"kind", T::UInt8},          {"picture", T::Int32},       {"captionList", T::Int32, nullptr, 0, kList},
    {"captionIndex", T::Int32, nullptr, 0, kEntry},  {"textColour", T::UInt8},    {"pressedColour", T::UInt8},
    {"disabledColour", T::UInt8}, {"shadowColour", T::UInt8}, {"alignment", T::UInt8},
    {"style", T::UInt8},         {"font", T::UInt8},          {"textX", T::Int32},
    {"textY", T::Int32},         {"framesX", T::Int32},       {"framesY", T::Int32},
    {"sound", T::Int32},         {"firstFrame", T::Int32},    {"frameCount", T::Int32},
};
constexpr LayoutField kHotSpotFields[] = {{"sound", T::Int32}, {"cursor", T::Int32}};
// Unlike the buttons, the caption comes first and the picture near the end.
constexpr LayoutField kCheckboxFields[] = {
    {"captionList", T::Int32, nullptr, 0, kList}, {"captionIndex", T::Int32, nullptr, 0, kEntry}, {"style", T::UInt8},
    {"font", T::UInt8},        {"textColour", T::UInt8},   {"checkedColour", T::UInt8},
    {"alignment", T::UInt8},   {"picture", T::Int32},      {"sound", T::Int32},
};
// The checkbox's order without a font, and with disabledColour in the place of checkedColour.
constexpr LayoutField kTriStateFields[] = {
    {"captionList", T::Int32, nullptr, 0, kList},   {"captionIndex", T::Int32, nullptr, 0, kEntry}, {"style", T::UInt8},
    {"textColour", T::UInt8},    {"disabledColour", T::UInt8}, {"alignment", T::UInt8},
    {"picture", T::Int32},       {"sound", T::Int32},
};
// The short form: no alignment, font or shadow colour, which kClickLabelFields does have.
constexpr LayoutField kLabelFields[] = {
    {"list", T::Int32, nullptr, 0, kList}, {"index", T::Int32, nullptr, 0, kEntry}, {"style", T::UInt8}, {"colour", T::UInt8}};
// Only the look is in this record; it has no list and index to take a text from.
constexpr LayoutField kTextLabelFields[] = {
    {"style", T::UInt8}, {"alignment", T::UInt8}, {"font", T::UInt8}, {"colour", T::UInt8}, {"shadowColour", T::UInt8}};
// List and index, then the same five look fields in the same order as kTextLabelFields.
constexpr LayoutField kClickLabelFields[] = {
    {"list", T::Int32, nullptr, 0, kList}, {"index", T::Int32, nullptr, 0, kEntry},  {"style", T::UInt8},        {"alignment", T::UInt8},
    {"font", T::UInt8}, {"colour", T::UInt8}, {"shadowColour", T::UInt8},
};
constexpr LayoutField kStaticTextFields[] = {
    {"style", T::UInt8}, {"alignment", T::UInt8}, {"font", T::UInt8}, {"colour", T::UInt8}, {"shadowColour", T::UInt8}};
constexpr LayoutField kTextpaneFields[] = {
    {"maxLength", T::Int32}, {"singleLine", T::UInt8},  {"font", T::UInt8},  {"textColour", T::UInt8},
    {"background", T::UInt8}, {"alignment", T::UInt8}, {"spare", T::UInt8},
};
constexpr LayoutField kTextEntryFields[] = {
    {"style", T::UInt8}, {"font", T::UInt8}, {"textColour", T::UInt8}, {"shadowColour", T::UInt8}};
// The sound is a UInt16 here and in kStringSliderFields; the other tables with a sound use Int32.
constexpr LayoutField kSliderFields[] = {{"sound", T::UInt16}};
// Starts with the same four fields as kVolumeFields and kSpinFields: message, value, minimum,
// maximum.
constexpr LayoutField kStringSliderFields[] = {
    {"message", T::Int32}, {"value", T::Int32}, {"minimum", T::Int32}, {"maximum", T::Int32},
    {"spare", T::Int32},   {"sound", T::UInt16},
};
constexpr LayoutField kVolumeFields[] = {
    {"message", T::Int32}, {"value", T::Int32}, {"minimum", T::Int32}, {"maximum", T::Int32}};
// The record of Arwbtn, despite the table's name.
constexpr LayoutField kSpinFields[] = {
    {"message", T::Int32},   {"value", T::Int32},     {"minimum", T::Int32}, {"maximum", T::Int32},
    {"decrement", T::Int32}, {"increment", T::Int32}, {"valueBox", T::Int32}, {"sound", T::Int32},
    {"textColour", T::UInt8},
};
constexpr LayoutField kAnimationFields[] = {
    {"file", T::Int32},       {"firstPicture", T::Int32}, {"frameCount", T::Int32}, {"directInvalidation", T::UInt8},
    {"frameRate", T::Int32},  {"preloadAll", T::UInt8},   {"cache", T::UInt8},
};
// Must follow Scroll::Read field by field. The spare stays listed because Read takes it first;
// without it each later value would land one field too early.
constexpr LayoutField kScrollFields[] = {
    {"spare", T::Int32},   {"thumb", T::Int32},    {"track", T::Int32}, {"forwardArrow", T::Int32},
    {"backArrow", T::Int32}, {"vertical", T::UInt8}, {"list", T::Int32},
};
constexpr LayoutField kListFields[] = {
    {"selectMessage", T::Int32}, {"doubleClickMessage", T::Int32}, {"vertical", T::UInt8}, {"freeScroll", T::UInt8}};
// The members of one title column, used through kTitleFields and not registered by itself. List
// and index are narrower here, Int16 and UInt8, than the Int32 pairs of the other tables.
constexpr LayoutField kColumnFields[] = {
    {"list", T::Int16, nullptr, 0, kList}, {"index", T::UInt8, nullptr, 0, kEntry},     {"alignment", T::UInt8}, {"left", T::Int32},
    {"top", T::Int32},     {"width", T::Int32},     {"height", T::Int32},    {"clickable", T::UInt8},
    {"sortCode", T::Int32}, {"font", T::UInt8},     {"style", T::UInt8},     {"selectedColour", T::UInt8},
    {"colour", T::UInt8},
};
// The Group field points to the column table and gives its length, 13 at present; std::size keeps
// the count right when a column field is added. The list outside the group has no kList mark, so
// it is not declared as a string list.
constexpr LayoutField kTitleFields[] = {
    {"list", T::Int32},
    {"columns", T::Group, kColumnFields, static_cast<int32_t>(std::size(kColumnFields))},
};
constexpr LayoutField kPictureFields[] = {{"picture", T::Int32}};
// The Subpanes field makes PaneClass::IsView return true; no other table here has one, so MastPane
// is the only class of this list that counts as a view.
constexpr LayoutField kMastFields[] = {{"background", T::Int32}, {"subpanes", T::Subpanes}};

// Enters a control in both tables under the same kClassId, so its factory and its field list
// cannot disagree about the id. The pane class table copies the name pointer and the span but not
// what they point to, so both must outlive it; string literals and the constexpr arrays above do.
template <class Control>
void Add(const char* name, std::span<const LayoutField> fields) {
    RegisterClass<Control>(Control::kClassId);
    RegisterPaneClass({Control::kClassId, name, fields});
}

}  // namespace

// RegisterPaneClasses calls this after adding Window. A second call without ResetPaneClasses in
// between would find every id taken and run into the assertion in RegisterPaneClass. The order of
// the lines does not change what a lookup finds, since ids and names are unique in the table.
void RegisterControlClasses() {
    Add<Button>("Button", kButtonFields);
    Add<Label>("Label", kLabelFields);
    Add<Pictpane>("Pictpane", kPictureFields);
    Add<Slider>("Slider", kSliderFields);
    Add<Scroll>("Scroll", kScrollFields);
    Add<Checkbox>("Checkbox", kCheckboxFields);
    Add<TriStateBtn>("TriStateBtn", kTriStateFields);
    Add<AnimatingBtn>("AnimatingBtn", kAnimatingButtonFields);
    Add<Textpane>("Textpane", kTextpaneFields);
    Add<TextEntry>("TextEntry", kTextEntryFields);
    Add<Darklist>("Darklist", kListFields);
    Add<DarkTitle>("DarkTitle", kTitleFields);
    Add<HotSpotButton>("HotSpotButton", kHotSpotFields);
    Add<Stxtpane>("Stxtpane", kStaticTextFields);
    Add<ClickLabel>("ClickLabel", kClickLabelFields);
    Add<Arwbtn>("Arwbtn", kSpinFields);
    Add<TextLabel>("TextLabel", kTextLabelFields);
    Add<StrSlidr>("StrSlidr", kStringSliderFields);
    Add<MastPane>("MastPane", kMastFields);
    Add<Animation>("Animation", kAnimationFields);
    Add<VolControl>("VolControl", kVolumeFields);
}
