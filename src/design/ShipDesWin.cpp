// The ship design screen.
#include "design/ShipDesWin.h"

#include <initializer_list>
#include <utility>

#include "design/DesignDiagramPane.h"
#include "empire/ResearchMan.h"
#include "empire/ScreenSettings.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_FireControl.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/Tech.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Exception.h"
#include "foundation/HullResource.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "game/P_NewShipDesign.h"
#include "game/PacketStream.h"
#include "screens/RowLookups.h"
#include "ui/ControlSupport.h"
#include "screens/StringListItem.h"
#include "screens/TechItem.h"
#include "screens/TechPicturePane.h"
#include "screens/Techcap.h"
#include "ui/Button.h"
#include "ui/ConfirmDlg.h"
#include "ui/Darklist.h"
#include "ui/Pictpane.h"
#include "ui/TextLabel.h"
#include "ui/Textpane.h"
#include "universe/Ship.h"
#include "universe/Shipsys.h"
#include "foundation/StringListId.h"

const StringListId& ShipDesWin::kTexts = Ship::kDesignTexts;

const StringListId ShipDesWin::kCaptions{26200, 34, "ShipDesWin: captions"};

const StringListId& ShipDesWin::kCountTexts = Wormhole::kNameList;

namespace {

constexpr int32_t kSortByName = 200;
constexpr int32_t kRowKey = 1;
// These two colours tell the rows apart in the component list: what the design could take, and
// what it already has.
constexpr int16_t kAvailableNormal = 26;
constexpr int16_t kInstalledNormal = 61;
constexpr int32_t kArmourCategory = 23;
constexpr int32_t kOptionPictureBase = 7000;
constexpr int32_t kOptionPicturesPerArmour = 50;
// Start leaves this id out when it asks for the controls in its range.
constexpr int32_t kSpecialsScroll = 26024;
constexpr int32_t kComponentScroll = 26027;
constexpr int32_t kShipPicturesPerStyle = 10;
constexpr int32_t kShipPictureBase = 10;

// SetBrowseMode shows and enables these while browsing and hides them while editing; the edit
// controls below go the opposite way. A control in neither list nor the 26005 to 26022 range is
// left as it is.
constexpr int32_t kBrowseControls[] = {26030, 26033, 26034, 26001, 26002, 26003, 26004};
// The edit controls beside 26005..26022.
constexpr int32_t kEditControls[] = {26026, kComponentScroll, 26028, 26031, 26091, 26092, 26093};

// The system kind whose systems a tab shows as installed (weapons and specials aside).
int SingleKindOfTab(int32_t tab) {
    switch (tab) {
    case ShipDesWin::kRangeTab:
        return Ship::kRange;
    case ShipDesWin::kEngineTab:
        return Ship::kEngine;
    case ShipDesWin::kDefenceTab:
        return Ship::kDefense;
    case ShipDesWin::kFireControlTab:
        return Ship::kFireControl;
    case ShipDesWin::kShieldTab:
        return Ship::kShield;
    default:
        return -1;
    }
}

// This relies on the tab ids running in one block from kHullTab to kSpecialTab; a tab added
// outside that range would not count.
bool IsTechTab(int32_t tab) {
    return tab > ShipDesWin::kHullTab && tab <= ShipDesWin::kSpecialTab && tab != ShipDesWin::kOptionTab;
}

int32_t CapacityOf(const Ship* design) {
    return design != nullptr && design->GetHull() != nullptr ? design->GetHull()->GetCapacity() : 0;
}

StringC CountPrefix(int32_t count) {
    StringC prefix{CommaNumber(count)};
    prefix.AppendString(rows::ListText(ShipDesWin::kCountTexts, ShipDesWin::kCountText));
    return prefix;
}

StringC Number(int32_t value) { return StringC(CommaNumber(value)); }

StringC Signed(int32_t value) {
    StringC text("+");
    text.AppendString(Number(value));
    return text.AppendCString("%");
}

}  // namespace

// playerIndex_ is worked out from player_, so player_ has to be declared before it in the class.
// The index is kept so that the destructor can tell whether the local player is still the same
// one.
ShipDesWin::ShipDesWin(Window* window)
    : ScreenController(window), player_(GetLocalPlayer()), playerIndex_(player_ != nullptr ? player_->GetIndex() : -1) {}

// Leaving in the middle of an edit deletes the unfinished design made here. The local player is
// fetched anew, and nothing is sent if there is none or it is now another player, whose slots are
// not this screen's to change.
ShipDesWin::~ShipDesWin() {
    player* local = GetLocalPlayer();
    if (browsing_ || local == nullptr || local->GetIndex() != playerIndex_) return;
    player_ = local;
    // Set before the delete is sent, because the player's notice can come back inside the send.
    // OnCommand then ignores it instead of redrawing a screen that is being taken down.
    closing_ = true;
    DeleteUnfinished();
}

// Tries every slot once, beginning beside the given one and ending with that slot itself, so a
// lone design is found again. In a table of 100, slot 5 going down tries 4 to 0, then 99 to 5.
// Direction 0 counts as upwards, an out-of-range slot as -1, and -1 comes back when no slot is
// used.
int32_t ShipDesWin::StepSlot(int32_t slot, int32_t direction, const std::function<bool(int32_t)>& used) {
    if (slot < -1 || slot >= player::kDesignSlotCount) slot = -1;
    if (direction >= 0) {
        for (int32_t s = slot + 1; s < player::kDesignSlotCount; ++s) {
            if (used(s)) return s;
        }
        for (int32_t s = 0; s <= slot; ++s) {
            if (used(s)) return s;
        }
        return -1;
    }
    for (int32_t s = slot - 1; s >= 0; --s) {
        if (used(s)) return s;
    }
    // A start of -1 has its lower bound raised to 0, so the predicate is never asked about a
    // negative slot.
    for (int32_t s = player::kDesignSlotCount - 1; s >= (slot < 0 ? 0 : slot); --s) {
        if (used(s)) return s;
    }
    return -1;
}

// The arc tabs give 0 upwards in tab order. The other tabs give -1, which also goes to FindSystem
// and into the packets for systems that have no arc.
int32_t ShipDesWin::ArcOfTab(int32_t tab) { return tab >= kForwardTab && tab <= kRearTab ? tab - kForwardTab : -1; }

bool ShipDesWin::TabTakesCategory(int32_t tab, int32_t category) {
    switch (tab) {
    case kRangeTab:
        return category == 11;
    case kEngineTab:
        return category == 12;
    case kDefenceTab:
        return category == 14;
    case kFireControlTab:
        return category == 13;
    case kShieldTab:
        return category == 20 || category == 21;
    case kSpecialTab:
        return (category >= 1 && category <= 4) || category == 22;
    default:
        // The arc test comes first, so the hull and option tabs, which also land here, take no
        // technology at all.
        return ArcOfTab(tab) >= 0 && category >= Tech::kFirstWeaponCategory && category <= Tech::kLastWeaponCategory;
    }
}

// Designs come and go with the player's notices, so the pointer is looked up at each use and
// should not be held across a Send. An empty table leaves designSlot_ at -1, which gives null
// here.
Ship* ShipDesWin::GetDesign() const {
    if (player_ == nullptr || designSlot_ < 0 || designSlot_ >= player::kDesignSlotCount) return nullptr;
    return player_->GetDesign(designSlot_);
}

void ShipDesWin::Start() {
    // Later methods use player_ and its research without testing them, so the screen does not
    // start without both.
    if (player_ == nullptr || player_->GetResearchMan() == nullptr) throw Exception("no local player");
    for (int32_t id = kPrevious; id <= kLastFigure; ++id) {
        if (id != kSpecialsScroll) RequireControl<Pane>(id);
    }
    for (int32_t id : {26091, 26092, 26093}) RequireControl<Pane>(id);
    RequireControl<Pictpane>(kShipPicture).SetResourceFile(kShipsFile);
    // Must be set before the calls at the end of Start, as UpdateButtons reads the selected row
    // through list_.
    list_ = &RequireControl<Darklist>(kComponentList);
    for (int32_t id = kPrevious; id <= kSpecialsList; ++id) {
        if (id != kComponentsCaption) ListenTo(id);
    }
    ListenTo(kComponentList);
    ListenToLocalPlayer();

    SetBrowseMode(true);
    // Direction 0 returns to the design the player's settings remember, if that slot still holds
    // one.
    SelectDesign(0);
    ShowDesign();
    UpdateButtons();
}

// Direction 0 keeps the remembered slot if it holds a design and otherwise takes the next one up;
// -1 and 1 step with wrapping. The slot is written back to the player's settings, even as -1 when
// there are no designs, and the next call treats that as nothing held.
void ShipDesWin::SelectDesign(int32_t direction) {
    if (direction < -1 || direction > 1) {
        ReportAssertion("ShipDesWin", __LINE__);
        direction = 0;
    }
    ScreenSettings& settings = player_->GetScreenSettings();
    int32_t slot = settings.GetDesignSlot();
    const bool held = slot >= 0 && slot < player::kDesignSlotCount && player_->GetDesign(slot) != nullptr;
    if (direction != 0 || !held) {
        slot = StepSlot(slot, direction, [this](int32_t s) { return player_->GetDesign(s) != nullptr; });
    }
    settings.SetDesignSlot(slot);
    designSlot_ = slot;
    // A design reached by stepping is not one this screen has just made, so cancelling must not
    // delete it.
    madeHere_ = false;
}

void ShipDesWin::ShowHullPicture() {
    TechPicturePane& picture = RequireControl<TechPicturePane>(kPicture);
    const Ship* design = GetDesign();
    // While editing, or with no design, the hull number is -1; ShowRowDetails then sets this same
    // picture from the selected row.
    picture.SetTech(TechPicturePane::kHull, browsing_ && design != nullptr ? design->GetHullKind() : -1);
    picture.Refresh();
}

void ShipDesWin::SetControl(int32_t id, bool on) {
    Pane& pane = RequireControl<Pane>(id);
    pane.Show(on);
    pane.Enable(on);
}

void ShipDesWin::SetBrowseMode(bool browsing) {
    // Set first, because ShowHullPicture, ShowDesign and ShowRowDetails below all read it to
    // decide what to show.
    browsing_ = browsing;
    ShowHullPicture();
    for (int32_t id : kBrowseControls) SetControl(id, browsing);
    for (int32_t id = kComponentsCaption; id <= kSpecialTab; ++id) SetControl(id, !browsing);
    for (int32_t id : kEditControls) SetControl(id, !browsing);
    // A name is given to a design being made, when it is finished: while browsing the field
    // takes no typing, which stepping on would throw away.
    RequireControl<Pane>(kName).Enable(!browsing);
    // In a network game a requested design can still be on its way when the player cancels. Moving
    // the count over lets kDesignAdded recognise it later and keeps its slot counted in
    // HasFreeSlot until then.
    if (browsing && pendingNew_ > 0) {
        // The designs still on their way are given up: they are deleted when they arrive.
        abandonedNew_ += pendingNew_;
        pendingNew_ = 0;
    }
    if (!browsing) {
        // Each edit opens on the hull tab, whichever tab the last one ended on.
        tab_ = kHullTab;
        FillComponentList();
    } else {
        ShowDesign();  // the ship picture is shown in browse mode only
    }
    GetWindow()->Refresh();
}

// madeHere_ alone is not enough, since the design can be finished or gone by now. DeleteUnfinished
// and the builder's replacing both depend on this test.
bool ShipDesWin::IsOwnUnfinished() const {
    const Ship* design = GetDesign();
    return madeHere_ && design != nullptr && design->IsDesignFinished() == 0;
}

bool ShipDesWin::CanFinish() const {
    const Ship* design = GetDesign();
    return design != nullptr && design->IsDesignFinished() == 0 && design->CanFinish();
}

// Designs still on their way will take slots too, wanted or not, so they count as used. With 100
// slots, 97 designs, one pending and two abandoned leave no room.
bool ShipDesWin::HasFreeSlot() const {
    return player_->CountDesigns() + pendingNew_ + abandonedNew_ < player::kDesignSlotCount;
}

// Works out every button from the current state and not from what changed, so it has to run after
// each change of design, tab, row or mode.
void ShipDesWin::UpdateButtons() {
    const Ship* design = GetDesign();
    ListItem* row = list_->GetSelected();
    if (tab_ != -1 && (tab_ < kHullTab || tab_ > kSpecialTab)) ReportAssertion("ShipDesWin", __LINE__);
    const bool unfinished = design != nullptr && design->IsDesignFinished() == 0;
    const bool editing = !browsing_;
    const struct {
        int32_t id;
        bool enabled;
    } states[] = {
        {kRemove, editing && unfinished && row != nullptr && tab_ != kHullTab && IsRowInstalled(row)},
        {kPrevious, browsing_ && design != nullptr},
        {kNext, browsing_ && design != nullptr},
        {kAdd, editing && unfinished && row != nullptr},
        {kFinish, editing && CanFinish()},
        {kDelete, browsing_ && design != nullptr && !player_->IsEliminated()},
        // Adding a design needs a free slot; the builder replacing this screen's design does not.
        {kNew, browsing_ && HasFreeSlot()},
        {kBuilder, editing && (IsOwnUnfinished() || HasFreeSlot())},
    };
    for (const auto& state : states) {
        Pane& pane = RequireControl<Pane>(state.id);
        pane.Enable(state.enabled);
        pane.Refresh();
    }
}

// Turns a text row back into its number: on the hull tab the row for kHullText + 3 gives 3.
// Technology rows and null fail the cast and give -1. The tab has to be the one the list was
// filled for.
int32_t ShipDesWin::RowValue(const ListItem* row) const {
    const auto* item = dynamic_cast<const StringListItem*>(row);
    if (item == nullptr) return -1;
    return item->GetIndex() - (tab_ == kHullTab ? kHullText : kOptionText);
}

bool ShipDesWin::IsRowInstalled(const ListItem* row) const {
    const Ship* design = GetDesign();
    if (design == nullptr || row == nullptr) return false;
    // The arc matters for weapons: one fitted forward does not count as installed on the rear tab.
    if (row->IsTechItem()) return design->FindSystem(row->GetTechId(), ArcOfTab(tab_)) != nullptr;
    return RowValue(row) == design->GetOption();
}

// Adds what the design already carries on the current tab, in the installed colour. Weapons,
// specials and fighters get a count in front; the kinds behind the remaining tabs are listed
// without one.
void ShipDesWin::AddInstalledRows(Darklist& list) {
    const Ship* design = GetDesign();
    if (design == nullptr) return;
    auto installed = [&list](ListItem* row) {
        row->SetColours(ListItem::kSelectedText, kInstalledNormal);
        list.AddItem(row, false);
    };
    auto systemRow = [&](const Shipsys& system, bool counted) {
        auto* row = new TechItem(kRowKey, system.GetTech()->GetId());
        if (counted) {
            row->SetPrefix(CountPrefix(system.GetCount()));
            row->SetCount(system.GetCount());
        }
        row->SetNumberColumn(kSizeColumn);
        installed(row);
    };
    if (tab_ == kHullTab) {
        installed(new StringListItem(kRowKey, kTexts, kHullText + design->GetHullKind()));
    } else if (tab_ == kOptionTab) {
        installed(new StringListItem(kRowKey, kTexts, kOptionText + design->GetOption()));
    } else if (ArcOfTab(tab_) >= 0) {
        for (const Shipsys* s = design->GetSystems(Ship::kWeapons); s != nullptr; s = s->GetNext()) {
            // The weapons of all arcs hang in one chain, so each arc tab picks out its own. A
            // weapon fitted in two arcs shows on both tabs, each with its own count.
            if (s->GetArc() == ArcOfTab(tab_) && s->GetTech() != nullptr) systemRow(*s, true);
        }
    } else if (tab_ == kSpecialTab) {
        for (int kind : {Ship::kSpecials, Ship::kFighters}) {
            for (const Shipsys* s = design->GetSystems(kind); s != nullptr; s = s->GetNext()) {
                if (s->GetTech() != nullptr) systemRow(*s, true);
            }
        }
    } else {
        for (const Shipsys* s = design->GetSystems(SingleKindOfTab(tab_)); s != nullptr; s = s->GetNext()) {
            if (s->GetTech() != nullptr) systemRow(*s, false);
        }
    }
}

// Rebuilds the list for tab_: first what the player could still add, then what is installed.
// Anything already in the design is left out of the first part, so that it appears once. The old
// rows are removed, so a row taken from the list earlier must not be used after this call.
void ShipDesWin::FillComponentList() {
    if (tab_ == -1) return;
    for (int32_t id = kHullTab; id <= kSpecialTab; ++id) {
        Button& button = RequireControl<Button>(id);
        button.SetPressed(id == tab_);
        button.Refresh();
    }
    list_->RemoveAll();
    list_->SetSortMode(kSortByName);
    const Ship* design = GetDesign();
    auto available = [this](ListItem* row) {
        row->SetIndent(true);
        list_->AddItem(row, false);
    };
    if (tab_ == kHullTab) {
        const auto* armour = dynamic_cast<const T_Armor*>(ResearchMan::FindTech(player_->GetArmorTech()));
        // The player's armour technology limits the hull size. If it is not an armour, the limit
        // is 0 and only hull kind 0 is open.
        const int32_t largest = armour != nullptr ? armour->GetLargestHull() : 0;
        for (int32_t kind = 0; kind < kHullKindCount && kind <= largest; ++kind) {
            if (design == nullptr || kind != design->GetHullKind()) {
                available(new StringListItem(kRowKey, kTexts, kHullText + kind));
            }
        }
    } else if (tab_ == kOptionTab) {
        for (int32_t option = 0; option < Ship::kOptionCount; ++option) {
            if (design != nullptr && option == design->GetOption()) continue;  // installed
            auto* row = new StringListItem(kRowKey, kTexts, kOptionText + option);
            row->SetColours(ListItem::kSelectedText, kAvailableNormal);
            available(row);
        }
    } else {
        const ResearchMan& research = *player_->GetResearchMan();
        const int32_t count = ResearchMan::CountTechnologies();
        // Technology numbers start at 1 and include count itself.
        for (int32_t number = 1; number <= count; ++number) {
            const Tech* tech = ResearchMan::FindTech(number);
            if (tech == nullptr) {
                ReportAssertion("ShipDesWin", __LINE__);
                continue;
            }
            // Only technologies that belong on this tab and that the player has researched are
            // offered.
            if (!TabTakesCategory(tab_, tech->GetCategory()) || !research.IsTechKnown(number)) continue;
            if (design != nullptr && design->FindSystem(number, ArcOfTab(tab_)) != nullptr) continue;  // installed
            auto* row = new TechItem(kRowKey, number);
            row->SetNumberColumn(kSizeColumn);
            available(row);
        }
    }
    AddInstalledRows(*list_);
    list_->Update();
    list_->SelectFirstSelectable();
    list_->Refresh();
    // With no row selected nothing would replace the details of the last one, so they are cleared
    // here.
    if (list_->GetSelected() == nullptr) ShowRowDetails(nullptr);
}

void ShipDesWin::ShowCapabilities(int32_t tech) {
    // Techcap is handed the address of a 16-bit number, so the value is narrowed into a local of
    // that size first. Callers pass -1 when there is no technology to describe.
    int16_t number = static_cast<int16_t>(tech);
    Techcap& capabilities = RequireControl<Techcap>(kCapabilities);
    capabilities.OnCommand(Techcap::kShowTech, &number);
}

void ShipDesWin::ShowRowDetails(const ListItem* row) {
    // In browse mode the picture shows the design's hull.
    if (browsing_) return;
    TechPicturePane& picture = RequireControl<TechPicturePane>(kPicture);
    const Ship* design = GetDesign();
    // Right after New in a network game the design may not have arrived yet, so there can be rows
    // without a design; both panes are then emptied.
    if (row == nullptr || design == nullptr) {
        picture.SetTech(TechPicturePane::kNothing, 0);
        picture.Refresh();
        ShowCapabilities(-1);
        return;
    }
    if (tab_ == kHullTab) {
        picture.SetTech(TechPicturePane::kHull, RowValue(row));
        ShowCapabilities(-1);
    } else if (row->IsTechItem() && IsTechTab(tab_)) {
        picture.SetTech(TechPicturePane::kTech, row->GetTechId());
        ShowCapabilities(row->GetTechId());
    } else if (tab_ == kOptionTab) {
        // The option pictures depend on the armour, so the design must have exactly one armour
        // system, of the armour category. Otherwise the picture is left as it was.
        const Shipsys* armour = design->GetSystems(Ship::kArmor);
        if (armour == nullptr || armour->GetNext() != nullptr || armour->GetTech() == nullptr ||
            armour->GetTech()->GetCategory() != kArmourCategory) {
            ReportAssertion("ShipDesWin", __LINE__);
            return;
        }
        // The grade is how far the armour lies past the first of its category. The third one has
        // grade 2, so its option pictures start at 7000 + 50 * 2 = 7100.
        const int32_t grade = armour->GetTech()->GetId() - ResearchMan::GetFirstTechOfCategory(kArmourCategory);
        picture.SetOptionBase(kOptionPictureBase + kOptionPicturesPerArmour * grade);
        picture.SetTech(TechPicturePane::kOption, RowValue(row));
        ShowCapabilities(-1);
    } else {
        ReportAssertion("ShipDesWin", __LINE__);
        return;
    }
    picture.Refresh();
}

// All changes to a design leave this screen as packets; nothing here alters it directly. Fields an
// action does not use go as -1 or an empty name, and the screen catches up through the player's
// design notices.
void ShipDesWin::Send(int32_t action, int32_t slot, const StringC& name, int32_t tech, int32_t arc, int32_t option,
                      int32_t hull) {
    SendPacket(P_NewShipDesign(player_->GetIndex(), action, slot, name, tech, arc, option, hull), false);
}

namespace {

// What a design is to the player who builds from it: a colony ship, a warship (guns or fighter
// bays), or neither (a scout, a transport), which no warning counts.
enum class DesignKind { kColonyShip, kWarship, kOther };

// Colonizing is tested first, so an armed colony ship counts as a colony ship and not as a
// warship.
DesignKind KindOf(const Ship& design) {
    if (design.CanColonize()) return DesignKind::kColonyShip;
    if (design.GetSystems(Ship::kWeapons) != nullptr || design.GetSystems(Ship::kFighters) != nullptr) {
        return DesignKind::kWarship;
    }
    return DesignKind::kOther;
}

// True when no other finished design is of the same kind. With two finished warships, deleting
// either gives no warning; with one finished and one unfinished, the finished one is the last.
bool IsLastOfItsKind(const player& owner, int32_t slot) {
    const Ship* design = owner.GetDesign(slot);
    // Only a finished design can be built; losing an unfinished one leaves the player's fleet as it was.
    if (design == nullptr || design->IsDesignFinished() == 0 || KindOf(*design) == DesignKind::kOther) return false;
    for (int32_t other = 0; other < player::kDesignSlotCount; ++other) {
        const Ship* kin = other != slot ? owner.GetDesign(other) : nullptr;
        if (kin != nullptr && kin->IsDesignFinished() != 0 && KindOf(*kin) == KindOf(*design)) return false;
    }
    return true;
}

}  // namespace

// Builds the question without any state of the screen, so it works for whichever owner and slot it
// is given. An empty slot gives nothing to ask. The last colony ship or warship design gets a
// stronger text than the ordinary one.
std::optional<ConfirmDlg::Question> ShipDesWin::DeleteQuestion(const player& owner, int32_t slot, const Rect& pressed) {
    const Ship* design = owner.GetDesign(slot);
    if (design == nullptr) return std::nullopt;
    int32_t entry = ConfirmDlg::kAskDelete;
    if (IsLastOfItsKind(owner, slot)) {
        // Only colony ships and warships get past IsLastOfItsKind, so a design that cannot
        // colonize is a warship here.
        entry = design->CanColonize() ? ConfirmDlg::kAskDeleteLastColonyDesign : ConfirmDlg::kAskDeleteLastWarshipDesign;
    }
    ConfirmDlg::Question question;
    question.text = ConfirmDlg::Format(entry, {design->GetName().Chars()});
    question.keepCaption = ConfirmDlg::kKeepDesign;
    question.confirmCaption = ConfirmDlg::kDeleteDesign;
    question.pressed = pressed;
    // The order names the slot; screens hear the design go from the player, as for any change.
    question.confirmed = [index = owner.GetIndex(), slot] {
        SendPacket(P_NewShipDesign(index, P_NewShipDesign::kDelete, slot, StringC(), -1, -1, -1, -1), false);
    };
    return question;
}

void ShipDesWin::AskToDelete() {
    Pane* button = FindControl<Pane>(kDelete);
    if (button == nullptr || player_->IsEliminated()) return;
    if (auto question = DeleteQuestion(*player_, designSlot_, button->GetFrameRect())) ConfirmDlg::Ask(std::move(*question));
}

// The count tells kDesignAdded that the next design was asked for here, which is what sets
// madeHere_. On one machine it goes 0, 1 and back to 0 within this call; in a network game it
// stays up until the design arrives.
void ShipDesWin::SendNewDesign(int32_t action, int32_t slot, int32_t hull) {
    // Counted first: on one machine the new design's notice comes inside the send.
    ++pendingNew_;
    Send(action, slot, StringC(), -1, -1, -1, hull);
    // On one machine the packet has run: a design that has not come (refused) never will.
    const NetworkLink* link = GetNetworkLink();
    if (link == nullptr || !link->IsNetworkGame()) pendingNew_ = 0;
}

// Checks the design again rather than trusting the button, since a double click on a row also
// leads here. A finished design takes no changes.
void ShipDesWin::AddSelected() {
    const ListItem* row = list_->GetSelected();
    const Ship* design = GetDesign();
    if (row == nullptr || design == nullptr || design->IsDesignFinished() != 0) return;
    // Hull and option rows are both text rows, so the tab has to tell them apart; the last branch
    // is left with the options.
    if (tab_ == kHullTab) {
        Send(P_NewShipDesign::kSetHull, designSlot_, StringC(), -1, -1, -1, RowValue(row));
    } else if (row->IsTechItem()) {
        Send(P_NewShipDesign::kAddComponent, designSlot_, StringC(), row->GetTechId(), ArcOfTab(tab_), -1, -1);
    } else {
        Send(P_NewShipDesign::kSetOption, designSlot_, StringC(), -1, -1, RowValue(row), -1);
    }
}

void ShipDesWin::RemoveSelected() {
    const ListItem* row = list_->GetSelected();
    const Ship* design = GetDesign();
    if (row == nullptr || design == nullptr || design->IsDesignFinished() != 0 || tab_ == kHullTab) return;
    if (tab_ == kOptionTab) {
        // A design always has some option, so removing one means going back to option 0.
        Send(P_NewShipDesign::kSetOption, designSlot_, StringC(), -1, -1, 0, -1);
    } else {
        Send(P_NewShipDesign::kRemoveComponent, designSlot_, StringC(), row->GetTechId(), ArcOfTab(tab_), -1, -1);
    }
}

void ShipDesWin::DeleteUnfinished() {
    // Only the unfinished design this screen made goes; a finished one (the original of a copy
    // still on its way) stays.
    if (IsOwnUnfinished()) Send(P_NewShipDesign::kDelete, designSlot_, StringC(), -1, -1, -1, -1);
}

void ShipDesWin::SetFigure(int32_t id, const StringC& text) {
    TextLabel& label = RequireControl<TextLabel>(id);
    label.SetText(text);
    label.Refresh();
}

// Brings everything about the design up to date except the component list, which FillComponentList
// rebuilds. It also runs with no design, and then blanks the name, the space and the figures.
void ShipDesWin::ShowDesign() {
    const Ship* design = GetDesign();
    DesignDiagramPane& diagram = RequireControl<DesignDiagramPane>(kDiagram);
    diagram.SetSlot(design != nullptr ? designSlot_ : -1);
    diagram.Refresh();
    // While editing, a name being typed survives the redraws that each change brings.
    const int32_t serial = design != nullptr ? design->GetDesignSerial() : -1;
    // A changed serial means another design is on show, so its own name replaces what was typed.
    // The same serial while editing leaves the field alone.
    if (browsing_ || serial != namedSerial_) {
        Textpane& name = RequireControl<Textpane>(kName);
        name.SetText(design != nullptr ? design->GetName() : StringC());
        name.Refresh();
        namedSerial_ = serial;
    }
    // Reads as the caption followed by used and total size, such as 120/200.
    StringC space;
    if (design != nullptr) {
        space = rows::ListText(kCaptions, kSpaceText);
        space.AppendString(Number(design->GetSizeUsed()));
        space.AppendCString("/");
        space.AppendString(Number(CapacityOf(design)));
    }
    SetFigure(kSpace, space);
    Pictpane& ship = RequireControl<Pictpane>(kShipPicture);
    // Style 2 with hull kind 3 gives 2 * 10 + 3 + 10 = 33. Picture 0 is set while editing or
    // without a design.
    ship.SetPicture(browsing_ && design != nullptr
                        ? player_->GetShipStyle() * kShipPicturesPerStyle + design->GetHullKind() + kShipPictureBase
                        : 0);
    ship.Refresh();
    // While editing, the small picture shows the component list's row instead.
    if (browsing_) ShowHullPicture();
    ShowStatistics();
}

// Lists specials and fighters together, each with its count, whichever tab is open. It is separate
// from the component list and is filled while browsing too.
void ShipDesWin::FillSpecials() {
    Darklist& list = RequireControl<Darklist>(kSpecialsList);
    list.RemoveAll();
    list.SetSortMode(kSortByName);
    if (const Ship* design = GetDesign()) {
        for (int kind : {Ship::kSpecials, Ship::kFighters}) {
            for (const Shipsys* s = design->GetSystems(kind); s != nullptr; s = s->GetNext()) {
                if (s->GetTech() == nullptr) continue;
                auto* row = new TechItem(kRowKey, s->GetTech()->GetId());
                row->SetPrefix(CountPrefix(s->GetCount()));
                row->SetColours(ListItem::kSelectedText, kInstalledNormal);
                list.AddItem(row, false);
            }
        }
    }
    list.Update();
    list.SelectFirstSelectable();
    list.Refresh();
}

// Collects all texts before setting any label. A figure the design lacks stays an empty string, so
// a value left from the design shown before is wiped.
void ShipDesWin::ShowStatistics() {
    const Ship* design = GetDesign();
    StringC texts[kLastFigure - kFirstFigure + 1];
    auto text = [&texts](int32_t id) -> StringC& { return texts[id - kFirstFigure]; };
    // Looks only at the first system of a kind. A missing system gives null, which the casts below
    // pass on as null, so its figures stay blank.
    auto single = [design](int kind) -> const Tech* {
        const Shipsys* system = design != nullptr ? design->GetSystems(kind) : nullptr;
        return system != nullptr ? system->GetTech() : nullptr;
    };
    auto name = [](const Tech& tech) { return controls::ListStringNamedByData(tech.GetTextListId(), 0); };
    if (design != nullptr) {
        text(26035) = rows::ListText(kTexts, kHullText + design->GetHullKind());
        // What the design costs each economy period once built: a tenth of its price.
        text(26036) = StringC("Upkeep ").AppendString(rows::Number(design->GetCost() / 10.0, 1));
        text(26037) = Number(static_cast<int32_t>(design->GetMaxStructure()));
        if (const auto* range = dynamic_cast<const T_Range*>(single(Ship::kRange))) {
            text(26038) = name(*range);
            // What the built ship will have: a part made for smaller hulls gives this one none.
            text(26039) = Number(design->GetRange());
        }
        if (const auto* engine = dynamic_cast<const T_Engine*>(single(Ship::kEngine))) {
            text(26040) = name(*engine);
            text(26041) = Number(engine->GetSpeed());
            text(26042) = Signed(engine->GetManeuver());
        }
        if (const auto* shield = dynamic_cast<const T_Shield*>(single(Ship::kShield))) {
            text(26043) = name(*shield);
            // A shield is described either by a total it can take or by what it absorbs each
            // round; a strength of 0 selects the second.
            if (shield->GetStrength() != 0) {
                text(26044) = Number(shield->GetStrength()).AppendCString(" Total Hits");
            } else {
                text(26044) = Number(shield->GetAbsorbRate()).AppendCString(" Hits/Rnd");
            }
        }
        if (const auto* defence = dynamic_cast<const T_Defense*>(single(Ship::kDefense))) {
            text(26045) = name(*defence);
            text(26046) = Signed(defence->GetDefense());
        }
        if (const auto* fireControl = dynamic_cast<const T_FireControl*>(single(Ship::kFireControl))) {
            text(26047) = name(*fireControl);
            text(26048) = Signed(fireControl->GetAttackBonus());
            text(26049) = Number(fireControl->GetTargetCount());
        }
        text(26050) = Number(design->GetBuildPoints());
        text(26051) = Number(static_cast<int32_t>(design->GetCost()));
    }
    // The two loops together cover every figure once, so the split has to move in both if the ids
    // change.
    for (int32_t id = kFirstFigure; id <= 26042; ++id) SetFigure(id, text(id));
    FillSpecials();
    for (int32_t id = 26043; id <= kLastFigure; ++id) SetFigure(id, text(id));
}

// Handles both the player's clicks and the notices from the player object. A notice can arrive
// while a click is still being handled, inside the Send it caused, so members may have changed by
// the time Send returns.
void ShipDesWin::OnCommand(int32_t message, void* data) {
    if (player_ == nullptr || closing_) return;
    // A tab button sends its own id, which serves directly as the new tab_.
    if (message >= kHullTab && message <= kSpecialTab) {
        tab_ = message;
        FillComponentList();
        UpdateButtons();
        return;
    }
    switch (message) {
    case kPrevious:
    case kNext:
        SelectDesign(message == kPrevious ? -1 : 1);
        ShowDesign();
        UpdateButtons();
        break;
    case kDelete:
        AskToDelete();
        break;
    case kNew:
        if (!HasFreeSlot()) break;
        // Cleared before the send, since on one machine the new design arrives inside it and sets
        // the flag; clearing it afterwards would make Cancel leave that design behind.
        madeHere_ = false;
        // The design on show goes along as the source for the new one, with -1 when there is none.
        SendNewDesign(P_NewShipDesign::kNewDesign, GetDesign() != nullptr ? designSlot_ : -1, -1);
        SetBrowseMode(false);
        UpdateButtons();
        break;
    case kCancel:
        // Deleted before the mode changes; SetBrowseMode then gives up any design still on its
        // way, so both cases of a cancelled edit are covered.
        DeleteUnfinished();
        SetBrowseMode(true);
        UpdateButtons();
        break;
    case kFinish:
        if (CanFinish()) {
            // Both packets must name the same design, and a notice during the first could move
            // designSlot_, so the slot is kept in a local.
            const int32_t slot = designSlot_;
            Send(P_NewShipDesign::kRename, slot, RequireControl<Textpane>(kName).GetText(), -1, -1, -1, -1);
            Send(P_NewShipDesign::kFinish, slot, StringC(), -1, -1, -1, -1);
            // In a network game the design may still read as unfinished for a while. Clearing the
            // flag keeps it from being deleted as an abandoned edit if the screen closes before
            // then.
            madeHere_ = false;
            SetBrowseMode(true);
        }
        UpdateButtons();
        break;
    case kBuilder: {
        const Ship* design = GetDesign();
        const bool replaces = IsOwnUnfinished();
        if (!replaces && !HasFreeSlot()) break;
        // For the automatic design the slot argument carries the hull kind, 0 without a design,
        // and the hull argument carries the slot to replace, -1 for a new one.
        SendNewDesign(P_NewShipDesign::kAutomaticDesign, design != nullptr ? design->GetHullKind() : 0,
                      replaces ? designSlot_ : -1);
        UpdateButtons();
        break;
    }
    case kAdd:
    case kComponentDoubleClick:
    case kRemove:
        // A double click in the list can come without an edit going on, so the mode is tested
        // here.
        if (browsing_) break;
        if (message == kRemove) {
            RemoveSelected();
        } else {
            AddSelected();
        }
        // The list is rebuilt because an added or removed component moves between the available
        // and the installed rows or changes its count.
        FillComponentList();
        ShowDesign();
        UpdateButtons();
        break;
    case kComponentList:
        // The message carries the newly selected row, and ShowRowDetails copes with null by
        // emptying its panes.
        ShowRowDetails(static_cast<const ListItem*>(data));
        UpdateButtons();
        break;
    case player::kDesignAdded: {
        if (data == nullptr) break;
        const int32_t slot = *static_cast<int32_t*>(data);
        if (slot < 0 || slot >= player::kDesignSlotCount || player_->GetDesign(slot) == nullptr) {
            ReportAssertion("ShipDesWin", __LINE__);
            break;
        }
        // Given-up designs are taken off first. New, Cancel and New again in a network game leave
        // one abandoned and one pending: the first unfinished arrival is deleted and the second
        // becomes the edit.
        if (abandonedNew_ > 0 && player_->GetDesign(slot)->IsDesignFinished() == 0) {
            // A copy asked for before the player cancelled: it is not wanted any more.
            --abandonedNew_;
            Send(P_NewShipDesign::kDelete, slot, StringC(), -1, -1, -1, -1);
            break;
        }
        const bool asked = pendingNew_ > 0;
        if (asked) --pendingNew_;
        designSlot_ = slot;
        // A design that was not asked for here is shown as well, but without the flag, so neither
        // Cancel nor closing the screen deletes it.
        madeHere_ = asked;
        ShowDesign();
        UpdateButtons();
        break;
    }
    case player::kDesignRemoved:
        // Another design going elsewhere leaves the one on show (and an edit) as it is.
        if (GetDesign() == nullptr) SelectDesign(0);
        ShowDesign();
        UpdateButtons();
        break;
    case player::kDesignChanged:
        FillComponentList();
        ShowDesign();
        UpdateButtons();
        break;
    case player::kTechAcquired:
        // New technology can add rows to the list but leaves the design as it is, so its figures
        // are not redrawn.
        FillComponentList();
        UpdateButtons();
        break;
    default:
        break;
    }
}
