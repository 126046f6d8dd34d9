#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class ErrorsUI;
class Object;
class SlidingWindow;

/// The three looks of a report row.
enum class ReportKind { Error, Warning, Feedback };

/// One report row: slides in, ages with the frame time and slides out once older than the
/// panel's display time, then removes itself.
class ErrorTypeRow : public Component {
public:
    Ref<SlidingWindow> slidingWindow;
    /// The English text, as the log and `reports()` carry it.
    std::string text;
    /// The phrase pattern and its values when the text was composed ("Wheeled {0} Objects!");
    /// an empty pattern means `text` is translated whole.
    std::string pattern;
    std::vector<std::string> args;
    /// Seconds since the row was made or its error was reported again.
    float displayTime = 0;
    ErrorsUI* errorsUI = nullptr;
    ReportKind kind = ReportKind::Feedback;
    /// The slide-out has started.
    bool leaving = false;

    /// Remembers the panel, shows `e` and slides the row in.
    void SetText(ErrorsUI* s, const std::string& e);
    /// Leaves the panel's list and destroys the row.
    void KillSelf();
    /// The text in the player's language.
    std::string ShownText() const;
    /// How far the row is on screen, 0..1 (for the view's slide).
    float Shown() const;
    void Update() override;
};

/// The common panel of short reports: errors (equal texts merged into one row that is aged
/// again), warnings and feedback (one row each), every row on screen for `displayTime` seconds.
class ErrorsUI : public Component {
public:
    static ErrorsUI* instance;

    /// The object the rows live under.
    Ref<Object> ourRect;
    /// Seconds a row stays before sliding out.
    float displayTime = 3;
    /// The error rows shown (warning and feedback rows are not listed).
    std::vector<Ref<ErrorTypeRow>> rows;
    /// Seconds since the last report.
    float showTime = 0;

    void AddErrors(const std::vector<std::string>& errs);
    void AddWarnings(const std::vector<std::string>& wars);
    void AddFeedback(const std::vector<std::string>& wars);
    /// One composed line (a phrase pattern with "{0}".. and its values) of any kind; composed
    /// errors merge by their English text like the others.
    void AddComposed(ReportKind kind, const std::string& pattern,
                     const std::vector<std::string>& args);
    /// Every row on screen, oldest first, whatever its kind.
    std::vector<ErrorTypeRow*> Shown() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~ErrorsUI() override;

private:
    ErrorTypeRow* MakeRow(ReportKind kind, const std::string& text);
};

}  // namespace bw
