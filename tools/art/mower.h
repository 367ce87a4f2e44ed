#pragma once

// The mower, the hero of every picture, and the pieces it flies apart into.

#include <QPainter>
#include <QPointF>

namespace art {

// The mower: a red push mower with a yellow grass bag, a face on its engine and its handle
// trailing behind. At scale 1 it is about 80 pixels long and 70 high.
enum class Mood { Determined, Happy, Dazed, Angry, Cool, Party };
struct MowerPose {
    QPointF ground;  // the point on the ground under the middle of the deck
    double scale = 1.0;
    bool facingRight = true;
    Mood mood = Mood::Determined;
    double tilt = 0;       // degrees, nose up when positive
    double wheelTurn = 0;  // degrees
    bool shadow = true;
    bool sooty = false;
    bool bandage = false;
    bool partyHat = false;
    bool partyHorn = false;
    bool bag = true;
    bool brokenHandle = false;
    bool smallSize = false;  // fewer details, for the window icon
};
void drawMower(QPainter& painter, const MowerPose& pose);

// A loose mower wheel, and a bolt: pieces flying off an explosion.
void drawWheel(QPainter& painter, QPointF centre, double radius, double turn);
void drawBolt(QPainter& painter, QPointF centre, double size, double turn);
void drawHandlePiece(QPainter& painter, QPointF centre, double length, double turn);
void drawSpring(QPainter& painter, QPointF centre, double size, double turn);

}  // namespace art
