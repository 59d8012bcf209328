#pragma once
// The real clock, generator and text screen of the exam program.
#include <ostream>
#include <random>

#include "answers/random.h"
#include "exam/exam.h"
#include "screen/graph.h"

namespace exam {

// The local time of day.
class SystemClock : public Clock {
public:
    TimeOfDay Now() override;
};

// A standard generator, seeded from the system clock.
class SystemRandom : public answers::Random {
public:
    SystemRandom() { Reseed(); }
    void Reseed() override;
    int Uniform(int n) override;

private:
    std::mt19937 engine_;
};

// A screen that never shows graphics: questions go on in text alone.
class TextOnlyGraph : public screen::Graph {
public:
    bool EnterGraphics() override { return false; }
    void LeaveGraphics() override {}
    int MaxX() const override { return 639; }
    void Line(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Circle(int, int, int) override {}
    void Ellipse(int, int, int, int, int, int) override {}
    void OutTextXY(int, int, std::string_view, screen::HJustify, screen::VJustify, int) override {}
};

}  // namespace exam
