// One research project slot of a player: the technology worked on, what it costs this player,
// the points earned so far and the fraction of a point carried to the next turn.
#pragma once

#include <cstdint>

class ResearchMan;
class Stream;

class Research {
public:
    static constexpr int32_t kNoTech = -1;

    Research() = default;

    // Empty: no technology, cost, points and carry 0.
    void Clear();
    // Takes up the technology at the manager's ProjectCostOf, with the points given (work done
    // on it before). The manager checks the technology first.
    void Start(int32_t tech, int32_t points);
    // One research turn: the whole field output of the technology's field, a tenth of it in
    // points, the fraction carried until it makes a whole point.
    void Progress();

    bool IsActive() const { return tech_ != kNoTech; }
    bool IsComplete() const { return IsActive() && points_ >= cost_; }
    int32_t GetTechId() const { return tech_; }
    int32_t GetCost() const { return cost_; }
    int32_t GetPoints() const { return points_; }
    void SetPoints(int32_t points) { points_ = points; }
    double GetCarry() const { return carry_; }

    ResearchMan* GetManager() const { return manager_; }
    void SetManager(ResearchMan* manager) { manager_ = manager; }

    // The project's cost as today's data prices it (ResearchMan::ProjectCostOf). The points
    // stay: a cost lowered to them or below completes the project at the next research turn,
    // as a project whose points reach its cost in play does.
    void Reprice(int32_t cost);

    // Tech number, cost, points, carry as text; no end marker. A technology that is neither
    // -1 nor one of the technology file, negative points, or a carry outside 0..1 throws
    // FormatException and leaves the project as it was. The cost read is the one it was saved
    // at; the manager prices it again (Reprice).
    Stream& Read(Stream& stream);
    Stream& Write(Stream& stream) const;

private:
    int32_t tech_ = kNoTech;
    int32_t cost_ = 0;
    int32_t points_ = 0;
    ResearchMan* manager_ = nullptr;
    double carry_ = 0.0;
};
