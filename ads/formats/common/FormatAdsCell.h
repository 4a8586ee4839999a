#pragma once
// What the full-screen and the banner/MRec cells share: the cell's status
// under its lock, the calls into the network that fail the cell when they
// throw, the refusal of a report that comes in the wrong status, and the
// reports that are the same for every format (the load failure, the display,
// the destroy). Each cell's log line and event is handed to the main thread
// (CellReports) in the order the reports arrived.
//
// Threads: Destroy and the Call of a network's load, show or hide on the main
// thread; AdsStatus, SetAdsLoadFailed, NotifyAdsDisplayed and the derived
// cells' reports from any thread. m_status is read and written under m_lock
// only.

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ads/core/AdsCell.h"
#include "ads/formats/common/CellReports.h"
#include "platform/core/ExceptionText.h"

namespace Morvane::AdsSystem {

template <class Traits>
class FormatAdsCell : public AdsCell {
public:
    using CellStatus = typename Traits::CellStatus;

    CellStatus AdsStatus() const;
    void Destroy();

    // Called by the network, from any thread.
    void SetAdsLoadFailed(std::optional<int> errorCode, std::string errorMessage);
    void NotifyAdsDisplayed();

protected:
    // Whether the load records carry the show request's parameters.
    enum class LoadRecords { WithoutParameters, WithParameters };

    FormatAdsCell(platform::Ref<AdsService> adsService, AdsPlacement adsPlacement, LoadRecords loadRecords)
        : AdsCell(adsService, std::move(adsPlacement)), m_loadRecords(loadRecords) {}

    // The network releases the ad. Main thread.
    virtual void ExecuteDestroy() = 0;

    // "{id} <format> ads <rest>. Ads Placement: {name}"
    std::string Line(const std::string& rest) const;
    // Runs the network's call; an exception fails the cell and is logged.
    template <class F>
    void CallNetwork(F call);
    // With m_lock held: whether the status is `expected`; otherwise the
    // refusal's error line goes to the main thread.
    bool StatusIs(CellStatus expected, const std::string& refusal) const;
    // With m_lock held: a failure the network reports while the status is
    // `expected` fails the cell with "... ads <what> failed: <message>. ...";
    // otherwise the refusal's line. False when refused.
    bool Fail(CellStatus expected, const std::string& refusal, const char* what,
              const std::string& errorMessage);
    // Hands emit(manager, cell) to the main thread, keeping the cell alive until then.
    template <class F>
    void Report(F emit);
    // The loaded record to the manager.
    void ReportLoaded();
    // The load records' parameters, read on the main thread.
    OptionalAdsParameters LoadParameters() const;

    mutable std::mutex m_lock;
    CellStatus m_status = CellStatus::WaitToLoad;

private:
    const LoadRecords m_loadRecords;
};

template <class Traits>
template <class F>
void FormatAdsCell<Traits>::CallNetwork(F call) {
    try {
        call();
    } catch (...) {
        {
            std::lock_guard lock(m_lock);
            m_status = CellStatus::Failed;
        }
        platform::LogCurrentException();
    }
}

template <class Traits>
template <class F>
void FormatAdsCell<Traits>::Report(F emit) {
    CellReports::Deliver<Traits>(std::static_pointer_cast<FormatAdsCell>(shared_from_this()),
                                 std::move(emit));
}

}  // namespace Morvane::AdsSystem
