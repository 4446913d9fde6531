// One order of a fleet's queue: a course and the link to the next order.
#pragma once

#include "foundation/Persistent.h"
#include "universe/Course.h"

class CourseNode : public Persistent {
public:
    CourseNode() = default;
    explicit CourseNode(const Course& course) : course_(course) {}

    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    const Course& GetCourse() const { return course_; }
    UniverseObject* GetTarget() const { return course_.GetTarget(); }
    Point GetTargetPoint() const { return course_.GetTargetPoint(); }
    CourseNode* GetNext() const { return next_; }
    void SetNext(CourseNode* next) { next_ = next; }

    void ResolveIds(Universe& universe) { course_.ResolveTarget(universe); }

private:
    Course course_;
    CourseNode* next_ = nullptr;
};
