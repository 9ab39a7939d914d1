// What a manual writer or translator would spot on a screen: a text that leaves the display,
// two texts on top of each other, a text across the edge of a box it should sit inside (a
// soft-key tab, a highlight bar, a frame) or across a line. Read from the text runs the
// transcript lists and the display planes.
#pragma once

#include <string>
#include <vector>

#include "frontpanel/display_planes.h"
#include "frontpanel/transcript.h"

enum class LayoutFault { leaves_display, overlap, crosses_box, crosses_line };
const char* layout_fault_name(LayoutFault f);

struct LayoutFinding {
    LayoutFault fault;
    std::string text;   // the run's text
    std::string other;  // the other run's text (overlap) or the layer crossed
    int x, y;           // the run's position
};

std::vector<LayoutFinding> check_layout(const DisplayPlanes& planes, const std::vector<TranscriptRun>& runs,
                                        const std::vector<OverwrittenRun>& overwritten);

// A finding that is known and reasoned, so that it is listed but does not fail the check.
struct LayoutException {
    LayoutFault fault;
    const char* text;    // the run's text, exactly
    const char* other;   // the other run or layer, exactly; "" for any
    const char* reason;
};
// The reason for a known finding, or null.
const char* layout_exception(const LayoutFinding& f);
