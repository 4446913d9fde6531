// The record of an order node: the course's record and a second end marker.
#include "universe/CourseNode.h"

#include "foundation/Stream.h"

Stream& CourseNode::Write(Stream& stream) const {
    course_.Write(stream);
    WriteEndMarker(stream);
    return stream;
}

Stream& CourseNode::Read(Stream& stream) {
    course_.Read(stream);
    ReadEndMarker(stream);
    return stream;
}
