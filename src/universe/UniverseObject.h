// The base of everything that has a place in a sector: star, planets, wormholes, fleets and the
// markers of running battles. It carries position, name, id, picture, frame and an orbit.
#pragma once

#include <cstdint>

#include "foundation/DPoint.h"
#include "foundation/Persistent.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "foundation/Stopwatch.h"
#include "foundation/StringC.h"

class Combat;
class Stream;
class Universe;

class UniverseObject : public Persistent {
public:
    static constexpr int32_t kClassId = 7000;
    // Half the side of the hit box round the position.
    static constexpr int32_t kHalfBounds = 20;

    // Takes the next object id.
    UniverseObject();
    UniverseObject(const UniverseObject&) = delete;
    UniverseObject& operator=(const UniverseObject&) = delete;
    ~UniverseObject() override;

    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // After loading: the saved orbit centre becomes a link again.
    virtual void ResolveIds(Universe& universe);
    // While a game runs, a selected object that goes hands the selection to the current star.
    virtual void OnRemove();

    int32_t GetId() const { return id_; }
    const Point& GetPosition() const { return position_; }
    virtual void SetPosition(const Point& position);
    const Rect& GetBounds() const { return bounds_; }

    virtual void SetCombat(Combat* combat) { combat_ = combat; }
    Combat* GetCombat() const { return combat_; }
    bool InCombat() const { return combat_ != nullptr; }

    int32_t GetPicture() const { return picture_; }
    void SetPicture(int32_t picture) { picture_ = picture; }
    int32_t GetFrame() const { return frame_; }
    void SetFrame(int32_t frame) { frame_ = frame; }
    Stopwatch& GetFrameTimer() { return frameTimer_; }

    const StringC& GetName() const { return name_; }
    void SetName(const StringC& name) { name_ = name; }

    // Starts an orbit of the given radius round the centre (null: stay put). It writes the
    // object's name to the draw trace and always makes two logged draws: lock-step play
    // depends on that count. The object moves at the next UpdateOrbit.
    void SetOrbit(int32_t radius, UniverseObject* centre);
    // One orbit step; nothing without a centre.
    void UpdateOrbit();
    // Puts the object where its orbit stands now, without a step and without touching the carried
    // fraction, so the next UpdateOrbit lands where it would have; nothing without a centre.
    void PlaceOnOrbit();
    UniverseObject* GetParent() const { return parent_; }
    // Leaves the orbit where the object stands, without the draws of SetOrbit.
    void StopOrbiting() { parent_ = nullptr; }
    int32_t GetOrbitRadius() const { return radius_; }
    double GetOrbitAngle() const { return angle_; }
    void SetOrbitAngle(double degrees) { angle_ = degrees; }
    double GetOrbitSpeed() const { return speed_; }
    // A battle marker takes over the angular speed of the fleet it stands for.
    void SetOrbitSpeed(double degrees) { speed_ = degrees; }
    const DPoint& GetRemainder() const { return remainder_; }

    virtual bool IsFleet() const { return false; }
    virtual bool IsPlanet() const { return false; }
    virtual bool IsStar() const { return false; }
    virtual bool IsWormhole() const { return false; }
    virtual bool IsCombatMarker() const { return false; }

protected:
    void UpdateBounds();

private:
    // Stands the object where its orbit puts it at its angle, the carried fraction included,
    // and gives that exact spot.
    DPoint MoveOntoOrbit();

    Point position_;
    DPoint remainder_;
    Rect bounds_;
    StringC name_;
    int32_t id_ = 0;
    int32_t picture_ = 0;
    int32_t frame_ = 0;
    int32_t parentId_ = -1;
    UniverseObject* parent_ = nullptr;
    int32_t radius_ = 0;
    double angle_ = 0.0;
    double speed_ = 0.0;
    Stopwatch frameTimer_;
    Combat* combat_ = nullptr;
};

// A plain universe object for the class registry.
std::unique_ptr<Persistent> CreateUniverseObject();
