// The combat screen's battlefield.
#include "screens/CombatView.h"
#include "combat/GameCombats.h"

#include <algorithm>
#include <array>
#include <vector>

#include "combat/Combat.h"
#include "combat/CombatMarker.h"
#include "combat/CombatPlanet.h"
#include "combat/CombatShip.h"
#include "empire/player.h"
#include "foundation/Geometry.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "game/NetworkLink.h"
#include "platform/EventSource.h"
#include "screens/CombatPicturePort.h"
#include "screens/RefreshBelowBar.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Pattern.h"
#include "draw/SoundManager.h"
#include "ui/KeyEvent.h"
#include "ui/Modifiers.h"
#include "ui/MouseEvent.h"
#include "ui/Window.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"

namespace {

// Turns mouse, keys and command modes into a selection, a focused unit and orders, and draws the
// battle around a scrolling origin. origin_ is in projected coordinates; SetOrigin clamps it,
// tells the listeners and redraws. A press becomes a battle point first: a waiting mode_ hands it
// to ExecuteCommand, otherwise it focuses, selects, orders or starts a drag. group_ and focus_
// hold plain pointers to units, so ForgetRemoved runs after orders and before drawing. SetCombat
// relies on localIndex_, which FinishCreateSelf sets.
constexpr int kMainPictures = 0;
constexpr int kUniversePictures = 1;
constexpr int32_t kStarTile = 1;
// Each sector's battles have one of these skies (nebula, a star's glow) behind them.
constexpr int32_t kSkyTiles = 40;
constexpr int32_t kSkyKinds = 4;
constexpr int32_t kBackdropBase = 20500;
constexpr int32_t kLeftCorner = 24004;
constexpr int32_t kRightCorner = 24005;
constexpr uint8_t kDragColour = 22;
constexpr int32_t kEdge = 5;
constexpr int32_t kKeyScroll = 20;
// Units drawn beyond the visible area still show their parts that reach into it.
constexpr int32_t kCullMargin = 200;
constexpr std::array<int32_t, 4> kOrderSounds = {33000, 33300, 36200, 37800};
// The shifted digits 1..9 of a US keyboard give the selection a hot-key group.
constexpr std::array<int16_t, 9> kShiftedDigits = {33, 64, 35, 36, 37, 94, 38, 42, 40};

int32_t RoundToNearest(double value) { return static_cast<int32_t>(value + 0.5); }

}  // namespace

CombatView::CombatView() { Init(); }

CombatView::CombatView(int32_t id, const Rect& frame) : Pane(id, frame, true, true) { Init(); }

void CombatView::Init() {
    pictures_ = std::make_unique<CombatPicturePort>();
    Periodical::Register();
}

CombatView::~CombatView() { Periodical::Unregister(); }

void CombatView::FinishCreateSelf() {
    if (Window* window = dynamic_cast<Window*>(GetSuperView())) SetSuperior(window);
    localIndex_ = GetLocalPlayerIndex();
    origin_ = ClampOrigin(Point(2200, 1000), GetFrameRect().GetWidth(), GetFrameRect().GetHeight());
    Cmnder::SwitchTarget(this);
}

// Only y is scaled. As x passes unchanged, battle and projected x can be compared directly, which
// the culling in DrawUnits relies on.
Point CombatView::Project(const Point& battle) { return Point(battle.x, RoundToNearest(battle.y * kSin35)); }

// Both directions round, so a y sent through Project and back can come out slightly different.
Point CombatView::Unproject(const Point& projected) {
    return Point(projected.x, RoundToNearest(projected.y / kSin35));
}

Point CombatView::ClampOrigin(const Point& origin, int32_t width, int32_t height) {
    // With a bound of 2500, 2600 becomes 2500 and -20 becomes 0. A frame larger than the field
    // gives a negative bound, which counts as 0 and pins the origin there.
    auto clamp = [](int32_t value, int32_t bound) { return value < 0 ? 0 : std::min(value, std::max(0, bound)); };
    return Point(clamp(origin.x, kExtentX - width), clamp(origin.y, kExtentY - height));
}

Point CombatView::WindowToBattle(const Point& window) const {
    const Rect frame = GetFrameRect();
    // The origin is added before unprojecting because it is a projected point itself;
    // BattleToWindow runs the same steps backwards.
    return Unproject(Point(window.x - frame.left + origin_.x, window.y - frame.top + origin_.y));
}

Point CombatView::BattleToWindow(const Point& battle) const {
    const Rect frame = GetFrameRect();
    const Point projected = Project(battle);
    return Point(projected.x - origin_.x + frame.left, projected.y - origin_.y + frame.top);
}

void CombatView::SetOrigin(const Point& origin) {
    const Rect frame = GetFrameRect();
    const Point clamped = ClampOrigin(origin, frame.GetWidth(), frame.GetHeight());
    // Ends the exchange of kOriginChanged when a listener sends the same origin back, and spares a
    // redraw when scrolling against the field's edge.
    if (clamped == origin_) return;
    origin_ = clamped;
    // Listeners get a plain pointer, so they are handed a copy and cannot change origin_ through
    // it.
    Point told = origin_;
    Broadcast(kOriginChanged, &told);
    const Point centre = Unproject(Point(origin_.x + frame.GetWidth() / 2, origin_.y + frame.GetHeight() / 2));
    // The sound listener sits at the middle of the view, in battle coordinates.
    SetListenerPosition(centre.x, centre.y, 0);
    // The field shows its new place at once, whatever moved it (keys, the map, the edge).
    if (IsVisible() && GetPort() != nullptr) RefreshBelowBar(*this);
}

void CombatView::SetCombat(Combat* battle) {
    // A battle that has ended is already deleted: only a running one is left.
    Game* game = GetGame();
    // The stored key finds the battle, so the old pointer is only compared here and is followed
    // only if the game still holds that battle.
    if (battle_ != nullptr && game != nullptr && FindCombatByKey(*game, battleKey_) == battle_) {
        battle_->RemoveListener(this);
    }
    battle_ = battle;
    // Set directly and not through SetFocus, which would call into a unit that may have gone with
    // its battle.
    focus_ = nullptr;
    group_.Clear();
    planetBattle_ = false;
    backdrop_ = 0;
    if (battle_ == nullptr) {
        battleKey_ = -1;
        return;
    }
    battleKey_ = battle_->GetKey();
    battle_->AddListener(this);
    const CombatMarker* marker = battle_->GetMarker();
    const Sector* sector = marker != nullptr ? marker->GetSector() : nullptr;
    // Sector index 6 gives 40 + 6 % 4 = 42. Without a sector, or with a negative index, the sky is
    // 40.
    const int32_t sky = kSkyTiles + (sector != nullptr ? std::max(0, sector->GetIndex()) % kSkyKinds : 0);
    // A sky already loaded is kept. After a fallback sky_ holds the star tile's number, so the
    // next battle tries its own sky again.
    if (!stars_ || sky != sky_) {
        sky_ = sky;
        stars_ = std::make_unique<Pattern>();
        if (!stars_->Load(kUniversePictures, sky)) {
            // Without the sky, the plain far stars.
            sky_ = kStarTile;
            if (!stars_->Load(kUniversePictures, kStarTile)) {
                stars_.reset();
                sky_ = 0;
            }
        }
    }
    // The battle opens over the player's own ships rather than an empty stretch of the field.
    int64_t sumX = 0;
    int64_t sumY = 0;
    int32_t own = 0;
    for (CombatObject* unit = battle_->GetShips(localIndex_).GetFirst(); unit != nullptr; unit = unit->GetNext()) {
        sumX += unit->GetPosition().x;
        sumY += unit->GetPosition().y;
        ++own;
    }
    // Opens on the average position. Without ships there is nothing to divide by, and the origin
    // stays where it was.
    if (own > 0) CentreOn(Point(static_cast<int32_t>(sumX / own), static_cast<int32_t>(sumY / own)));
    const Planet* planet = battle_->GetPlanet();
    planetBattle_ = planet != nullptr;
    if (planetBattle_) {
        // An atmosphere of 7 is held to 5 and gives picture 20505; a negative one gives 20500.
        backdrop_ = kBackdropBase + std::clamp(planet->GetAtmosphere(), 0, 5);
        int32_t width = 0;
        int32_t height = 0;
        if (pictures_->GetPictureSize(backdrop_, width, height)) {
            // Set into the lower right corner of the projected field, with the size read from the
            // picture. If the picture is missing, backdrop_ goes to 0 and DrawBackground leaves it
            // out.
            backdropRect_ = Rect(kExtentX - width, kExtentY - height, kExtentX, kExtentY);
        } else {
            backdrop_ = 0;
        }
    }
}

void CombatView::SetFrameSize(int32_t left, int32_t width, int32_t height) {
    const Rect frame = GetFrameRect();
    SetFrame(Rect(left, frame.top, left + width, frame.top + height));
    // A smaller frame may leave the origin beyond its bound.
    SetOrigin(origin_);
}

void CombatView::SetSidePaneShown(bool shown) {
    const Rect frame = GetFrameRect();
    const int32_t left = shown ? kSideLeft : kFullLeft;
    // A repeated call must stop here, or the origin would be shifted by 158 again.
    if (left == frame.left) return;
    SetFrame(Rect(left, frame.top, left + (shown ? kSideWidth : kFullWidth), frame.bottom));
    // The battle stays where it was on the screen: shifted first, clamped once after.
    SetOrigin(Point(origin_.x + (shown ? 158 : -158), origin_.y));
}

void CombatView::SetOrderPanelShown(bool shown) {
    const Rect frame = GetFrameRect();
    // Goes through SetFrameSize for its clamping: growing back to the full height lowers the
    // largest allowed y, which can pull the origin up.
    SetFrameSize(frame.left, frame.GetWidth(), shown ? kPanelHeight : kFullHeight);
}

// Selection and focus -------------------------------------------------------------------------

void CombatView::SendSelection() {
    // An orbital of the player commanded alone counts as one.
    int32_t count = group_.GetCount();
    if (count == 0 && focus_ != nullptr && focus_->IsOrbital() && IsOwn(*focus_)) count = 1;
    // The listeners get the address of a local, valid only during the call.
    Broadcast(kSelectionChanged, &count);
}

bool CombatView::IsOwn(const CombatObject& unit) const { return unit.GetOwnerIndex() == localIndex_; }

bool CombatView::IsEnemy(const CombatObject& unit) const { return unit.GetOwnerIndex() != localIndex_; }

void CombatView::SetFocus(CombatObject* unit) {
    // The old unit is cleared before the new one is marked, so focusing the same unit again leaves
    // it highlighted. The old focus must still exist here.
    if (focus_ != nullptr) focus_->SetHighlighted(false);
    focus_ = unit;
    if (focus_ != nullptr) focus_->SetHighlighted(true);
}

// A point without a unit clears the focus, as FindUnitAt's null goes on to SetFocus.
CombatObject* CombatView::FocusAt(const Point& point) {
    CombatObject* unit = battle_ != nullptr ? battle_->FindUnitAt(DPoint(point)) : nullptr;
    SetFocus(unit);
    return unit;
}

// Applies the same test to the focus as the group applies to its units. It tells no listener; a
// caller whose selection may have shrunk follows it with SendSelection, as ExecuteCommand does.
void CombatView::ForgetRemoved() {
    group_.PurgeDestroyed();
    if (focus_ != nullptr && (focus_->IsDestroyed() || !focus_->IsListed())) focus_ = nullptr;
}

void CombatView::PlayOrderSound() const {
    player* local = GetLocalPlayer();
    if (local != nullptr && local->IsComputer()) return;
    // The clock picks the answer: it is heard only.
    PlaySound(kOrderSounds[GetTimeMs() % kOrderSounds.size()], false);
}

void CombatView::SelectHotKeyGroup(int32_t group) {
    group_.Clear();
    if (battle_ != nullptr) {
        for (CombatObject* unit = battle_->GetShips(localIndex_).GetFirst(); unit != nullptr; unit = unit->GetNext()) {
            if (unit->IsDestroyed()) continue;
            const Ship* ship = static_cast<CombatShip*>(unit)->GetShip();
            // Group 0 takes all of the player's ships that are not destroyed. Other numbers need a
            // model ship that carries the number.
            if (group == 0 || (ship != nullptr && ship->GetCombatGroup() == group)) group_.Add(*unit);
        }
    }
    SendSelection();
}

// Commands -------------------------------------------------------------------------------------

void CombatView::SetCommandMode(int32_t mode) {
    mode_ = std::clamp(mode, 0, static_cast<int32_t>(kComputerMode));
    int32_t told = mode_;
    // Told before the command runs, because ExecuteCommand sets mode_ back to kNoMode before it
    // returns.
    Broadcast(kModeChanged, &told);
    // These modes need no point on the field, so they run at once and the (0,0) goes unused. The
    // others wait for the next press in MouseDown.
    if (mode_ == kRecallMode || mode_ == kSwitchMode || mode_ == kRetreatMode || mode_ == kComputerMode) {
        ExecuteCommand(Point(0, 0));
    }
}

void CombatView::ExecuteCommand(const Point& point) {
    const int32_t mode = mode_;
    if (mode != kComputerMode && mode != kNoMode) PlayOrderSound();
    CombatObject* target = battle_ != nullptr && mode != kNoMode ? battle_->FindUnitAt(DPoint(point)) : nullptr;
    // A single unit commanded alone: the player's orbital in focus while nothing is selected.
    CombatObject* orbital =
        group_.IsEmpty() && focus_ != nullptr && focus_->IsOrbital() && IsOwn(*focus_) ? focus_ : nullptr;
    // Only the fighters, escort, recall and switch modes reach an orbital commanded alone. The
    // move, face and formation modes go to the group, which sends nothing while empty.
    switch (mode) {
        case kMoveMode: group_.MoveKeepingShape(point); break;
        case kFaceMode: group_.FacePoint(point); break;
        case kTargetMode:
            if (target != nullptr && IsEnemy(*target)) group_.TargetUnit(*target);
            break;
        case kAttackMode:
            if (target != nullptr && IsEnemy(*target)) group_.AttackUnit(*target);
            break;
        case kFightersMode:
        case kEscortMode: {
            // Both modes send the same order code. They differ in whose unit may be the target: an
            // enemy's for fighters, the player's own for escort.
            const bool wanted = target != nullptr && (mode == kFightersMode ? IsEnemy(*target) : IsOwn(*target));
            if (!wanted) break;
            if (!group_.IsEmpty()) group_.SendFighters(*target);
            else if (orbital != nullptr) CombatGroup::SendOrder(*orbital, CombatGroup::kFighters, target->GetId(), Point(0, 0));
            break;
        }
        case kRecallMode:
        case kSwitchMode: {
            const int32_t code = mode == kRecallMode ? CombatGroup::kRecall : CombatGroup::kSwitch;
            if (!group_.IsEmpty()) code == CombatGroup::kRecall ? group_.RecallFighter() : group_.ToggleUnitFlag();
            else if (orbital != nullptr) CombatGroup::SendOrder(*orbital, code, 0, Point(0, 0));
            break;
        }
        case kHorizontalMode: group_.Form(CombatGroup::kHorizontal, point); break;
        case kVerticalMode: group_.Form(CombatGroup::kVertical, point); break;
        case kRisingMode: group_.Form(CombatGroup::kRising, point); break;
        case kFallingMode: group_.Form(CombatGroup::kFalling, point); break;
        case kRetreatMode: group_.Retreat(); break;
        case kComputerMode:
            if (battle_ != nullptr) {
                // This order goes to all of the player's ships, selected or not. They are gathered
                // first, since a packet run at once could change the list while it is being
                // walked.
                std::vector<const CombatObject*> ships;
                for (CombatObject* unit = battle_->GetShips(localIndex_).GetFirst(); unit; unit = unit->GetNext()) {
                    ships.push_back(unit);
                }
                for (const CombatObject* ship : ships) CombatGroup::SendOrder(*ship, CombatGroup::kComputer, 0, Point(0, 0));
            }
            break;
        default: break;
    }
    // A mode lasts for one command, even if that command found no fitting target.
    mode_ = kNoMode;
    // A packet run at once may have removed units.
    ForgetRemoved();
    SendSelection();
}

// Mouse ----------------------------------------------------------------------------------------

bool CombatView::MouseWithin(MouseEvent& event) {
    Pane::MouseWithin(event);
    return true;
}

void CombatView::MouseDown(MouseEvent& event, int32_t /*clicks*/) {
    Cmnder::SwitchTarget(this);
    // The point is in battle coordinates from here on, which the unit search, the orders and the
    // drag all expect.
    const Point point = WindowToBattle(event.global);
    const bool right = (event.modifiers & kModRightButton) != 0;
    // A waiting command takes the press whichever button made it, so this test comes before the
    // selecting and ordering below.
    if (mode_ != kNoMode) {
        ExecuteCommand(point);
        return;
    }
    if (battle_ == nullptr) return;
    // With a selection, the right button gives the likely order: an own ship joins, another
    // owner's ship is attacked, and an empty spot is a move. Any other unit only takes the focus.
    if (right && dragging_ == 0) {
        if (group_.IsEmpty()) return;
        CombatObject* unit = FocusAt(point);
        if (unit != nullptr) {
            if (unit->IsShip() && IsOwn(*unit)) {
                group_.Add(*unit);
                // The buttons follow the grown selection.
                SendSelection();
            } else if (unit->IsShip()) {
                PlayOrderSound();
                group_.AttackUnit(*unit);
            }
        } else {
            PlayOrderSound();
            group_.MoveKeepingShape(point);
        }
        ForgetRemoved();
        return;
    }
    CombatObject* unit = FocusAt(point);
    if (unit != nullptr) {
        group_.Clear();
        if (IsOwn(*unit) && unit->IsShip()) {
            group_.Add(*unit);
            SendSelection();
        } else if (IsOwn(*unit) && unit->IsOrbital()) {
            // The group stays empty here; SendSelection finds the orbital through focus_ and tells
            // a count of 1.
            SendSelection();
        }
        return;
    }
    // The corners are kept in battle coordinates, so the start stays on its place in the field
    // when edge scrolling moves the view during the drag.
    dragStart_ = point;
    dragCorner_ = point;
    dragging_ = 1;
}

void CombatView::MouseTrack(MouseEvent& event, int32_t /*clicks*/) {
    if (dragging_ != 1 || battle_ == nullptr) return;
    const Point point = WindowToBattle(event.global);
    // The selection is rebuilt and announced only when the corner has really moved.
    if (point == dragCorner_) return;
    dragCorner_ = point;
    // A drag may run in any direction, so the corners are sorted into left, top, right and bottom.
    const Rect box(std::min(dragStart_.x, dragCorner_.x), std::min(dragStart_.y, dragCorner_.y),
                   std::max(dragStart_.x, dragCorner_.x), std::max(dragStart_.y, dragCorner_.y));
    // Built anew at each move, so that ships drop out again when the box shrinks.
    group_.Clear();
    for (CombatObject* unit = battle_->GetShips(localIndex_).GetFirst(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->IsDestroyed()) continue;
        Rect square;
        static_cast<CombatShip*>(unit)->GetSelectionRect(unit->GetPosition(), square);
        // Touching is enough: a box from x 100 to 200 meets a square from 200 to 260, provided
        // they also meet in y.
        if (square.left <= box.right && box.left <= square.right && square.top <= box.bottom && box.top <= square.bottom) {
            group_.Add(*unit);
        }
    }
    SendSelection();
}

void CombatView::MouseUp(MouseEvent& /*event*/, int32_t /*clicks*/) {
    // Ends the drag only; MouseTrack has already made and announced the selection.
    dragging_ = 0;
    dragStart_ = Point(0, 0);
    dragCorner_ = Point(0, 0);
}

// Keys and scrolling ---------------------------------------------------------------------------

void CombatView::ScrollBy(int32_t dx, int32_t dy) { SetOrigin(Point(origin_.x + dx, origin_.y + dy)); }

void CombatView::CentreOn(const Point& battle) {
    const Rect frame = GetFrameRect();
    const Point projected = Project(battle);
    // In a frame 640 wide, a projected x of 1000 asks for an origin x of 680. Near the field's
    // edge SetOrigin clamps it, and the point then lies off the middle.
    SetOrigin(Point(projected.x - (frame.GetWidth() >> 1), projected.y - (frame.GetHeight() >> 1)));
}

bool CombatView::HandleKeyPress(const KeyEvent& key) {
    const int16_t code = key.code;
    switch (code) {
        case KeyEvent::kLeft: ScrollBy(-kKeyScroll, 0); return true;
        case KeyEvent::kRight: ScrollBy(kKeyScroll, 0); return true;
        case KeyEvent::kUp: ScrollBy(0, -kKeyScroll); return true;
        case KeyEvent::kDown: ScrollBy(0, kKeyScroll); return true;
        // Taken without effect, so that they do not travel on to Cmnder::HandleKeyPress; B and D
        // below are treated alike.
        case KeyEvent::kHome:
        case KeyEvent::kEnd:
        case KeyEvent::kPageUp:
        case KeyEvent::kPageDown: return true;
        case KeyEvent::kEscape: mode_ = kNoMode; return true;
        default: break;
    }
    if (code >= '0' && code <= '9') {
        // The key '3' selects group 3, and '0' selects all of the player's ships.
        SelectHotKeyGroup(code - '0');
        return true;
    }
    for (size_t i = 0; i < kShiftedDigits.size(); ++i) {
        if (code == kShiftedDigits[i]) {
            // The place in the table gives the group: code 33 is at index 0 and stands for group
            // 1, code 64 for group 2.
            group_.AssignHotKey(static_cast<int32_t>(i) + 1);
            return true;
        }
    }
    switch (code) {
        case ' ':
            // Run first because the positions of the focus and of the group are read next. The
            // focus wins over the selection.
            ForgetRemoved();
            if (focus_ != nullptr) CentreOn(focus_->GetPosition());
            else if (!group_.IsEmpty()) CentreOn(group_.GetCentre());
            return true;
        case 'M': case 'm': SetCommandMode(kMoveMode); return true;
        case 'F': case 'f': SetCommandMode(kFaceMode); return true;
        case 'T': case 't': SetCommandMode(kTargetMode); return true;
        case 'A': case 'a': SetCommandMode(kAttackMode); return true;
        case 'H': case 'h': SetCommandMode(kHorizontalMode); return true;
        case 'V': case 'v': SetCommandMode(kVerticalMode); return true;
        case 'B': case 'b': case 'D': case 'd': return true;
        default: break;
    }
    return Cmnder::HandleKeyPress(key);
}

// Notices and timing ---------------------------------------------------------------------------

void CombatView::OnCommand(int32_t message, void* data) {
    switch (message) {
        case kOriginChanged:
            // Carries a projected origin, as the overview map broadcasts it. It may lie out of
            // bounds, which SetOrigin corrects.
            if (data != nullptr) SetOrigin(*static_cast<const Point*>(data));
            break;
        case Combat::kShipRemovedEvent:
        // The pointers are dropped on the battle's own notice and do not wait for the next tick.
        case Combat::kOrbitalRemovedEvent: ForgetRemoved(); break;
        case Combat::kSoundEvent:
            if (data != nullptr) PlaySound(static_cast<const Combat::SoundRecord*>(data)->soundId, false);
            break;
        default: break;
    }
}

void CombatView::Tick() {
    if (!IsVisible()) return;
    // Edge scrolling goes with the redraw clock: the field never moves without being drawn, and
    // its pace does not follow how often the main loop runs.
    if (!redraw_.IsDue()) return;
    // Edge scrolling, slower while dragging a selection.
    int32_t x = 0;
    int32_t y = 0;
    // The pointer is asked for directly and not taken from mouse events, so scrolling goes on
    // while the mouse rests at the edge.
    platform::Events().GetPointer(x, y);
    const int32_t step = dragging_ ? 1 : 3;
    // On a screen of 640 by 480, x below 5 scrolls left and x above 635 scrolls right: 636 gives a
    // step of 3, or 1 during a drag, and 635 gives none.
    const int32_t dx = x < kEdge ? -step : (x > 640 - kEdge ? step : 0);
    const int32_t dy = y < kEdge ? -step : (y > 480 - kEdge ? step : 0);
    // Tells whether the scroll really moved the field. At the field's edge the clamp leaves the
    // origin as it was, and the usual redraw below is still needed.
    const Point before = origin_;
    if (dx != 0 || dy != 0) ScrollBy(dx, dy);
    ForgetRemoved();
    // A scroll has drawn the field already. The unfolded message list lies over the field's top
    // left and stays on top.
    if (origin_ == before) RefreshBelowBar(*this);
}

int32_t CombatView::MsUntilDue() const { return redraw_.MsUntilDue(); }

// Drawing --------------------------------------------------------------------------------------

void CombatView::DrawBackground() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    if (stars_) {
        // The stars move at half the scrolling speed, measured as in the full view: a side pane
        // or the order panel changes the frame but not where the field lies on the screen, so the
        // sky stays put with the ships.
        const int32_t shift = frame.left - kFullLeft;
        // The remainder keeps the anchor within one tile, so the pattern repeats as the origin
        // grows.
        const Point anchor((shift + (origin_.x - shift + kFullWidth) / 2) % stars_->GetTileWidth(),
                           ((origin_.y + kFullHeight) / 2) % stars_->GetTileHeight());
        stars_->Fill(*port, frame, anchor, false);
    } else {
        port->SetPenColor(0);
        port->FillRect(frame);
    }
    if (battle_ == nullptr || backdrop_ == 0) return;
    // Put into projected field coordinates, the same as backdropRect_, so the two can be compared.
    const Rect visible(origin_.x, origin_.y, origin_.x + frame.GetWidth(), origin_.y + frame.GetHeight());
    if (visible.IsDisjoint(backdropRect_)) return;
    // The backdrop stays fixed on the field and is cut off at the view's edge.
    pictures_->DrawPicture(backdrop_, Point(backdropRect_.left - origin_.x + frame.left,
                                            backdropRect_.top - origin_.y + frame.top));
}

void CombatView::DrawUnits(CombatDrawPort& port) {
    if (battle_ == nullptr) return;
    const Rect frame = GetFrameRect();
    // Walks the list while drawing, which needs units that stay in their list during Draw. Effects
    // do not, hence the copy made in drawEffects.
    auto drawList = [&](const UnitList& list, bool useHighlight) {
        for (CombatObject* unit = list.GetFirst(); unit != nullptr; unit = unit->GetNext()) {
            unit->Draw(port, BattleToWindow(unit->GetPosition()), useHighlight && unit->IsHighlighted());
        }
    };
    auto drawEffects = [&](const UnitList& list) {
        // An effect leaves its list while it draws its last frame.
        std::vector<CombatObject*> effects;
        for (CombatObject* unit = list.GetFirst(); unit != nullptr; unit = unit->GetNext()) effects.push_back(unit);
        for (CombatObject* effect : effects) effect->Draw(port, BattleToWindow(effect->GetPosition()), false);
    };
    // The planet's buildings and ruins stand on the backdrop, behind everything in space; the
    // planet unit draws them from the corner of its picture.
    if (CombatPlanet* planetUnit = battle_->GetCombatPlanet()) {
        planetUnit->Draw(port, BattleToWindow(Point(CombatPlanet::kPictureLeft, CombatPlanet::kPictureTop)), false);
    }
    // The order of these loops is the order of depth: what is drawn later covers what came before,
    // from weapons up to fighters.
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) drawList(battle_->GetUnguidedWeapons(owner), false);
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) drawList(battle_->GetGuidedWeapons(owner), false);
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) drawList(battle_->GetOrbitals(owner), true);
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) drawList(battle_->GetMines(owner), false);
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) drawList(battle_->GetFighters(owner), false);
    // The effects that stay where they were made lie beneath the ships; the moving ones above.
    drawEffects(battle_->GetLateEffects());
    // Ships in the grid's column order: left first, then from the top, culled to the visible
    // columns.
    const int32_t firstColumn = std::max(0, (origin_.x - kCullMargin) / Combat::kCellSize);
    const int32_t lastColumn = std::min(Combat::kGridCells - 1, (origin_.x + frame.GetWidth() + kCullMargin) / Combat::kCellSize);
    std::vector<CombatObject*> ships;
    for (int32_t owner = 0; owner < Combat::kOwners; ++owner) {
        for (CombatObject* unit = battle_->GetShips(owner).GetFirst(); unit != nullptr; unit = unit->GetNext()) {
            const int32_t column = unit->GetPosition().x / Combat::kCellSize;
            if (!unit->IsDestroyed() && column >= firstColumn && column <= lastColumn) ships.push_back(unit);
        }
    }
    // Ships drawn later cover earlier ones, so those further right, and lower within a column, lie
    // on top. The stable sort keeps ships of one cell in owner and list order, so their overlap
    // does not flip between redraws.
    std::stable_sort(ships.begin(), ships.end(), [](const CombatObject* a, const CombatObject* b) {
        const int32_t ca = a->GetPosition().x / Combat::kCellSize;
        const int32_t cb = b->GetPosition().x / Combat::kCellSize;
        if (ca != cb) return ca < cb;
        return a->GetPosition().y / Combat::kCellSize < b->GetPosition().y / Combat::kCellSize;
    });
    for (CombatObject* ship : ships) {
        // Ships are marked through the focus and the group, not through the highlight flag that
        // the orbitals use.
        const bool marked = ship == focus_ || group_.Contains(*ship);
        ship->Draw(port, BattleToWindow(ship->GetPosition()), marked);
    }
    drawEffects(battle_->GetEffects());
}

void CombatView::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("CombatView", __LINE__);
        return;
    }
    DrawBackground();
    const Rect frame = GetFrameRect();
    if (battle_ != nullptr) {
        // Before anything below follows focus_ or the group's pointers.
        ForgetRemoved();
        // Drawn before the units, so the box lies beneath them.
        if (dragging_ == 1) {
            const Point a = BattleToWindow(dragStart_);
            const Point b = BattleToWindow(dragCorner_);
            const Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            if (!box.IsEmpty()) {
                port->SetPenColor(kDragColour);
                port->FrameRect(box);
            }
        }
        // Needed before DrawUnits, as the picture port draws nothing without a port.
        pictures_->SetPort(port);
        DrawUnits(*pictures_);
    }
    // The corner pieces belong to the full view: both are left out while the order panel shortens
    // the frame, and the left one also while the side pane moves the frame's left edge.
    if (frame.GetHeight() == kFullHeight) {
        DrawPictureAligned(*port, kMainPictures, kRightCorner, frame.right, frame.bottom, 15);
        if (frame.left == kFullLeft) DrawPictureAligned(*port, kMainPictures, kLeftCorner, kFullLeft, frame.bottom, 11);
    }
}
