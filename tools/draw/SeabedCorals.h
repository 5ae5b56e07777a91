#pragma once

#include "tools/draw/SeabedPlants.h"

// The reef's bodies: corals that branch, fan out or grow into mounds, anemones, and the rocks and
// shells among them. Each is lit from above, its underside darker.
namespace art::seafloor {

// How a branching coral grows: its forks, how wide they spread, how long the trunk is against the
// plant's height, its thickness at the base and at the tips, its levels of forks, and how big the
// rounded tips swell.
struct BranchShape {
    int forks;
    double spread;
    double trunk;
    double baseWidth;
    double tipWidth;
    int levels;
    double knob;
};

void drawBranching(QPainter& painter, const Plant& plant, QPointF base, const BranchShape& shape);
void drawSeaFan(QPainter& painter, const Plant& plant, QPointF base);
void drawMound(QPainter& painter, const Plant& plant, QPointF base, bool grooved);
void drawAnemone(QPainter& painter, const Plant& plant, QPointF base);
void drawRock(QPainter& painter, const Plant& plant, QPointF base);
void drawShell(QPainter& painter, const Plant& plant, QPointF base);

} // namespace art::seafloor
