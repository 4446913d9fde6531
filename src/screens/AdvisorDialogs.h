// The advisor dialogs: the report of one area's advisor, and the appointment of a sector governor
// as the advisor of that area in place of the present one.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/ScreenId.h"
#include "screens/ScreenController.h"

class Darklist;
class Personel;
class player;

// "Science Advisor: 45%": the area's advisor title and the officer's skill in the area, a whole
// number of per cent (a turned officer's negative).
StringC AdvisorSkillText(const Personel& officer, int32_t area);

class AdvisorReportDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{38000, ScreenSpec::kScreenPalette, "Error making AdvisorReportDlg"};
    static ViewCmnder* Make(int32_t) { return Open<AdvisorReportDlg>(kSpec); }

    static constexpr int32_t kReplaceButton = 38001;
    static constexpr int32_t kCloseButton = 38002;
    static constexpr int32_t kReport = 38003;
    static constexpr int32_t kSkillLabel = 38004;
    static constexpr int32_t kNoArea = -1;

    explicit AdvisorReportDlg(Window* window) : ScreenController(window) {}

    // The advisor of the area (null when the player has none) and the area 0..3.
    void SetAdvisor(Personel* advisor, int32_t area);
    void OnCommand(int32_t message, void* data) override;

    int32_t GetArea() const { return area_; }
    // The advisor shown while it is still in office; null otherwise.
    Personel* GetAdvisor() const;

    // The area a screen's advisor button stands for: the domestic, fleet and foreign screens
    // their own; research elsewhere.
    static int32_t AreaOfScreen(ScreenId screen);

protected:
    void Start() override;

private:
    void ShowHeader();
    void Replace();

    player* player_ = nullptr;
    // By id: the advisor may be dismissed or assassinated while the report is open.
    int32_t advisorId_ = -1;
    int32_t area_ = kNoArea;
};

class AdvisorFireDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{39000, ScreenSpec::kScreenPalette, "Error making AdvisorFireDlg"};
    static ViewCmnder* Make(int32_t) { return Open<AdvisorFireDlg>(kSpec); }

    static constexpr int32_t kAppointButton = 39001;
    static constexpr int32_t kCloseButton = 39002;
    static constexpr int32_t kList = 39003;
    static constexpr int32_t kHeader = 39005;
    static constexpr int32_t kListDoubleClick = 39103;

    explicit AdvisorFireDlg(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;
    int32_t GetArea() const { return area_; }
    // Whether the candidate's skill in the area, as the player reads it, is above the present one's.
    static bool IsBetter(const Personel& candidate, const Personel& present, int32_t area);

protected:
    void Start() override;

private:
    void FillList();
    void ShowHeader();
    void Appoint();

    player* player_ = nullptr;
    Darklist* list_ = nullptr;
    int32_t area_ = 0;
};
