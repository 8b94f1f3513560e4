// The window's state model without a window: how requests made during a drawing wait and merge,
// where gestures start from, and what the commands offer in each state.
#include "window/explorerstate.h"
#include "window/formhistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace explorer;
using curlicue::CurveView;
using curlicue::ScaleMapping;

namespace {

constexpr std::int32_t Width = 900, Height = 600;
const ScaleMapping ActualSize{1, 225, 25};

Picture fieldsPicture(const ScaleMapping &mapping = ActualSize)
{
    return {3.14159265358979, 10000, mapping, Source::Fields, std::nullopt, false, {}};
}

Picture viewPicture(const CurveView &view)
{
    return {3.14159265358979,
            10000,
            curlicue::MappingOf(view, Width, Height),
            Source::View,
            view,
            false,
            {}};
}

// A state showing a complete picture and idle.
ExplorerState showing(const Picture &picture)
{
    ExplorerState state;
    state.setAreaSize(Width, Height);
    state.drawingStarted(picture);
    state.drawingEnded(true);
    return state;
}

template <typename Kind>
const Kind &only(const ExplorerState &state)
{
    EXPECT_EQ(state.waiting().size(), 1u);
    const Kind *request = std::get_if<Kind>(&state.waiting().front());
    EXPECT_NE(request, nullptr);
    static const Kind none{};
    return request ? *request : none;
}

} // namespace

TEST(ExplorerState, WheelNotchesDuringADrawingMultiply)
{
    ExplorerState state = showing(viewPicture({0.5, -3, 2}));
    state.zoom(std::sqrt(2.0), 100, 100); // runs at once
    const Request first = *state.takeNext();
    state.drawingStarted(viewPicture(std::get<View>(first).view));
    for (int notch = 0; notch < 3; ++notch)
        state.zoom(std::sqrt(2.0), 100, 100);
    EXPECT_FALSE(state.readyForNext());
    CurveView expected = std::get<View>(first).view;
    for (int notch = 0; notch < 3; ++notch)
        expected = curlicue::ZoomedAbout(expected, std::sqrt(2.0), 100, 100, Width, Height);
    EXPECT_EQ(only<View>(state).view, expected);
    EXPECT_NEAR(expected.scale, 8, 1e-12); // four notches: a factor of 4 on 2
    state.drawingEnded(true);
    EXPECT_TRUE(state.readyForNext());
}

TEST(ExplorerState, DragsAddUpAndFollowTheCursorExactly)
{
    // At actual size a drag nudges the origin; the steps of a drag add up while they wait.
    ExplorerState state = showing(fieldsPicture());
    state.drawingStarted(fieldsPicture());
    state.startDrag();
    state.dragTo(3, 4);
    state.dragTo(10, -2);
    state.dragTo(24, -16);
    const Nudge nudge = only<Nudge>(state);
    EXPECT_EQ(nudge.dx, 24);
    EXPECT_EQ(nudge.dy, -16);

    // In a view the view moves by the whole distance from where the drag began.
    const CurveView from{100.25, 50.5, 0.5};
    ExplorerState view = showing(viewPicture(from));
    view.drawingStarted(viewPicture(from));
    view.startDrag();
    view.dragTo(5, 5);
    view.dragTo(24, -16);
    EXPECT_EQ(only<View>(view).view, curlicue::MovedBy(from, 24, -16));
}

TEST(ExplorerState, ADrawOrAFitReplacesWhatWaitedAndANudgeWaitsBehindADraw)
{
    ExplorerState state = showing(fieldsPicture());
    state.drawingStarted(fieldsPicture());
    state.askNudge(0, -10);
    state.askNudge(0, -10);
    state.zoom(2, 0, 0); // a view replaces the nudges
    const CurveView nudged = curlicue::ViewOf(ScaleMapping{1, 225, 5}, Width, Height);
    EXPECT_EQ(only<View>(state).view, curlicue::ZoomedAbout(nudged, 2, 0, 0, Width, Height));
    state.askFit();
    only<Fit>(state);
    state.askDraw();
    only<Draw>(state);
    state.askNudge(10, 0); // after the Draw, which puts the origin back first
    state.askNudge(10, 0);
    ASSERT_EQ(state.waiting().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<Draw>(state.waiting()[0]));
    EXPECT_EQ(std::get<Nudge>(state.waiting()[1]).dx, 20);
    state.askRedraw(); // what waits reads the fields anyway
    EXPECT_EQ(state.waiting().size(), 2u);
    state.drawingEnded(true);
    EXPECT_TRUE(std::holds_alternative<Draw>(*state.takeNext()));
}

TEST(ExplorerState, GesturesDuringAFitWaitForItsMapping)
{
    ExplorerState state = showing(fieldsPicture());
    state.askFit();
    ASSERT_TRUE(std::holds_alternative<Fit>(*state.takeNext()));
    state.fitStarted(viewPicture({}));
    EXPECT_FALSE(state.aimedView());
    state.zoom(2, 10, 20);
    state.move(5, 0); // a move of the view, not a nudge: the fit makes a view
    EXPECT_TRUE(state.waiting().empty());
    const CurveView fitted{-1.5, 2.25, 3};
    state.viewFound(fitted, curlicue::MappingOf(fitted, Width, Height));
    EXPECT_EQ(only<View>(state).view,
              curlicue::MovedBy(curlicue::ZoomedAbout(fitted, 2, 10, 20, Width, Height), 5, 0));
    // Stopped before its view was known, a fit takes its gestures with it.
    state.drawingEnded(true);
    state.takeNext();
    state.fitStarted(viewPicture({}));
    state.zoom(2, 0, 0);
    state.drawingEnded(false);
    EXPECT_TRUE(state.waiting().empty());
    EXPECT_TRUE(state.aimedView());
}

TEST(ExplorerState, WorkGivesWayToWhatReplacesIt)
{
    ExplorerState state = showing(fieldsPicture());
    state.measuringStarted();
    EXPECT_FALSE(state.workInTheWay());
    state.askDraw();
    EXPECT_TRUE(state.workInTheWay());
    EXPECT_FALSE(state.readyForNext());
    state.measuringEnded();
    EXPECT_TRUE(state.readyForNext());

    // A drawing whose picture a later request replaces is obsolete at once; a resize's refresh
    // waits only where nothing else would draw the picture again.
    state.takeNext();
    state.drawingStarted(fieldsPicture());
    EXPECT_FALSE(state.workInTheWay());
    state.zoom(2, 10, 10);
    EXPECT_TRUE(state.workInTheWay());
    state.askRefresh();
    only<View>(state);
    state.drawingEnded(false);
    state.takeNext();
    state.askRefresh();
    only<Refresh>(state);
}

TEST(ExplorerState, APausedFrameIsWhatDrawRedrawsUntilTheFieldsChange)
{
    ExplorerState state = showing(viewPicture({1, 2, 3}));
    state.animationStarted();
    Picture frame = viewPicture({1, 2, 3});
    frame.S = 0.7;
    frame.complete = true;
    state.frameShown(frame);
    state.animationPaused();
    EXPECT_TRUE(state.pausedFrame());
    state.askDraw();
    only<Redraw>(state);
    state.takeNext();
    state.fieldsChanged();
    state.askDraw();
    only<Draw>(state);

    // Stopped rather than paused (another drawing asked for it), nothing is left to redraw.
    ExplorerState stopped = showing(fieldsPicture());
    stopped.animationStarted();
    stopped.frameShown(frame);
    stopped.animationStopped();
    EXPECT_FALSE(stopped.pausedFrame());
}

// What each command offers, state by state.
TEST(ExplorerState, OffersFollowTheState)
{
    struct Case {
        const char *name;
        ExplorerState state;
        Offers offers;
    };
    ExplorerState drawing = showing(fieldsPicture());
    drawing.drawingStarted(fieldsPicture());
    ExplorerState stopped = drawing;
    stopped.drawingEnded(false);
    ExplorerState measuring = showing(fieldsPicture());
    measuring.measuringStarted();
    ExplorerState playing = showing(fieldsPicture());
    playing.animationStarted();
    const Case cases[] = {
        {"start", ExplorerState(), {false, false, false, false, false}},
        {"a whole picture", showing(fieldsPicture()), {true, false, true, false, false}},
        {"drawing", drawing, {false, true, true, false, false}},
        {"stopped", stopped, {false, false, true, false, false}},
        {"measuring", measuring, {true, true, true, false, false}},
        {"playing", playing, {true, true, true, false, false}},
    };
    for (const Case &c : cases) {
        const Offers offers = c.state.offers();
        EXPECT_EQ(offers.keepPicture, c.offers.keepPicture) << c.name;
        EXPECT_EQ(offers.stop, c.offers.stop) << c.name;
        EXPECT_EQ(offers.zoom, c.offers.zoom) << c.name;
    }
}

TEST(ExplorerState, GesturesNeedAPictureAndMovesAtActualSizeNudge)
{
    ExplorerState state;
    state.zoom(2, 0, 0);
    state.move(10, 0);
    state.startDrag();
    state.dragTo(5, 5);
    EXPECT_TRUE(state.waiting().empty());
    ExplorerState actual = showing(fieldsPicture());
    actual.move(-10, 0);
    EXPECT_EQ(only<Nudge>(actual).dx, -10);
    ExplorerState view = showing(viewPicture({0, 0, 2}));
    view.move(-10, 0);
    EXPECT_EQ(only<View>(view).view, (CurveView{5, 0, 2}));
}

// Back and Forward walk through the places drawn, as a browser's buttons do: a new place ends
// the walk forward, and drawings of the history's places do not add to it.
TEST(ExplorerState, BackAndForwardWalkThroughThePlacesDrawn)
{
    const CurveView near{0, 0, 2}, nearer{0, 0, 4}, elsewhere{1, 1, 4};
    ExplorerState state = showing(fieldsPicture());
    EXPECT_FALSE(state.offers().back);
    for (const CurveView &view : {near, nearer}) {
        state.drawingStarted(viewPicture(view));
        state.drawingEnded(true);
    }
    EXPECT_TRUE(state.offers().back);
    EXPECT_FALSE(state.offers().forward);
    state.askBack();
    state.askBack(); // pressed again before the first ran: merged, to the first place
    const GoTo first = only<GoTo>(state);
    EXPECT_FALSE(first.place.view);
    EXPECT_EQ(first.place.mapping, ActualSize);
    state.takeNext();
    state.drawingStarted(fieldsPicture(), true);
    state.drawingEnded(true);
    EXPECT_FALSE(state.offers().back);
    state.askForward();
    EXPECT_EQ(only<GoTo>(state).place.view, near);
    state.takeNext();
    state.drawingStarted(viewPicture(near), true);
    state.drawingEnded(true);
    EXPECT_TRUE(state.offers().forward);
    // Somewhere new: the way forward is gone.
    state.drawingStarted(viewPicture(elsewhere));
    state.drawingEnded(true);
    EXPECT_FALSE(state.offers().forward);
    state.askBack();
    EXPECT_EQ(only<GoTo>(state).place.view, near);
}

TEST(ExplorerState, KnowsTheWorkUnderWayAndWhetherItIsTheDrawCommands)
{
    ExplorerState state;
    state.setAreaSize(Width, Height);
    EXPECT_EQ(state.work(), std::nullopt);
    const struct {
        const char *what;
        std::function<void(ExplorerState &)> start;
        Work work;
        Activity activity;
        bool drawCommand;
    } cases[] = {
        {"Draw", [](ExplorerState &s) { s.drawingStarted(fieldsPicture(), false, true); },
         Work::Draw, Activity::Drawing, true},
        {"a refresh of the fields' picture",
         [](ExplorerState &s) { s.drawingStarted(fieldsPicture(), true); }, Work::Draw,
         Activity::Drawing, false},
        {"a fit",
         [](ExplorerState &s) {
             s.fitStarted(viewPicture({0, 0, 1}));
         },
         Work::Fit, Activity::Drawing, false},
        {"measuring", [](ExplorerState &s) { s.measuringStarted(); }, Work::Measure,
         Activity::Measuring, false},
    };
    for (const auto &c : cases) {
        c.start(state);
        EXPECT_EQ(state.work(), c.work) << c.what;
        EXPECT_EQ(state.activity(), c.activity) << c.what;
        EXPECT_EQ(state.drawCommandRuns(), c.drawCommand) << c.what;
        EXPECT_TRUE(state.offers().stop) << c.what;
        c.work == Work::Measure ? state.measuringEnded() : state.drawingEnded(true);
        EXPECT_EQ(state.work(), std::nullopt) << c.what;
        EXPECT_FALSE(state.drawCommandRuns()) << c.what;
    }
    // A fit's view found keeps it a fit until it ends.
    state.fitStarted(viewPicture({0, 0, 1}));
    state.viewFound({1, 2, 3}, curlicue::MappingOf({1, 2, 3}, Width, Height));
    EXPECT_EQ(state.work(), Work::Fit);
}

TEST(ExplorerState, HoldsOneStyleAndSaysWhenItChanges)
{
    ExplorerState state;
    EXPECT_TRUE(state.style().isDefault());
    style::Style navy;
    style::SetStyleOption(navy, "--color", "navy");
    EXPECT_TRUE(state.setStyle(navy));
    EXPECT_FALSE(state.setStyle(navy));
    EXPECT_EQ(state.style(), navy);
}

// Typing into one field is one step; another field, a preset or a style starts the next; a
// change after an undo drops what Redo would have given.
TEST(FormHistory, StepsAreTypingRunsAndOtherChanges)
{
    FormHistory history;
    const FormEntry start{12, "0.1", "10000", "1", {}};
    history.reset(start);
    EXPECT_FALSE(history.canUndo());
    FormEntry typed = start;
    for (const char *s : {"0.12", "0.123", "0.1234"}) {
        typed.s = s;
        history.changed(typed, FormChange::TypingS);
    }
    FormEntry points = typed;
    points.points = "500";
    history.changed(points, FormChange::TypingPoints);
    FormEntry styled = points;
    style::SetStyleOption(styled.style, "--colormap", "magma");
    history.changed(styled, FormChange::Other);
    history.changed(styled, FormChange::Other); // nothing changed: no step
    FormEntry more = styled;
    more.points = "5000";
    history.changed(more, FormChange::TypingPoints); // after the style: a step of its own

    for (const FormEntry &before : {styled, points, typed, start})
        EXPECT_EQ(history.undo(), before);
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(history.redo(), typed);
    EXPECT_EQ(history.redo(), points);
    // Typing after an undo is a new step, and Redo has nothing left.
    FormEntry other = points;
    other.length = "2";
    history.changed(other, FormChange::TypingLength);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), points);
    EXPECT_EQ(history.undo(), typed);

    // The oldest steps go once there are too many.
    history.reset(start);
    for (std::size_t i = 0; i <= FormHistory::MostSteps; ++i) {
        FormEntry step = start;
        step.points = std::to_string(i);
        history.changed(step, FormChange::Other);
    }
    std::size_t undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, FormHistory::MostSteps);
    EXPECT_EQ(history.now().points, "0");
}
