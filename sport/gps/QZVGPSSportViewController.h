#pragma once

#include "platform/Timer.h"
#include "platform/location/GeoSearchClientDelegate.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "server/social/TencentSDKLoginDelegate.h"
#include "shell/base/BaseViewController.h"
#include "sport/gps/GPSTrackRecorder.h"
#include "store/model/QZVMainPageRecordedInfo.h"


#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class GeoSearchClient;
class GPSStepRecorder;
class MapView;
class PointAnnotation;
class Polyline;
class QZVStepCountRecord;
namespace ui {
class Button;
class Image;
class Label;
class View;
}

// The GPS workout screen, recording a new walk or run: the map follows the user, Start
// keeps the accurate fixes and adds up the distance, a one-second clock runs (pause stops
// it), and Finish draws the track with its start and end pins, asks their addresses, takes
// a picture of the map and stores one GPS day record with the track as text. The picture
// goes to the photo album first; the record is stored once the album has it.
//
// Given a stored record (setGPSSportInfo before it loads) the screen shows that workout
// instead: its figures, and on every appearance its track read afresh from the store,
// smoothed and drawn with both pins; a share bar sends a picture of the screen.
class QZVGPSSportViewController : public BaseViewController,
                                  private MapViewDelegate,
                                  private GeoSearchClientDelegate,
                                  private ui::AlertViewDelegate,
                                  private TencentSDKShareDelegate
{
    Q_OBJECT

public:
    static constexpr double panelHeight = 258;
    static constexpr double displayPanelHeight = 180;
    static constexpr double shareBarHeight = 80;
    static constexpr double clockInterval = 1.0;
    static constexpr double shortestDistance = 100;
    static constexpr qsizetype fewestFixes = 10;

    QZVGPSSportViewController();
    ~QZVGPSSportViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void popBackEventWillHappen() override;

    // The stored workout to show; before the screen loads.
    void setGPSSportInfo(const QZVMainPageRecordedInfo &record) { m_GPSSportInfo = record; }
    const std::optional<QZVMainPageRecordedInfo> &GPSSportInfo() const { return m_GPSSportInfo; }
    bool isDisplayMode() const { return m_GPSSportInfo.has_value(); }

    // "%02ld:%02ld:%02ld" of a number of seconds.
    static QString clockText(qint64 seconds);

    const QZVMainPageRecordedInfo &record() const { return m_record; }
    const GPSTrackRecorder &track() const { return m_track; }
    bool isLocationing() const { return m_isLocationing; }
    // The map picture is with the photo album, whose answer is still to come.
    bool isSaving() const { return m_saving; }
    MapView *mapView() const { return m_mapView; }
    ui::Label *kilometer() const { return m_kilometer; }
    ui::Label *time() const { return m_time; }
    ui::Label *stepCount() const { return m_stepCount; }
    ui::Label *speed() const { return m_speed; }
    ui::Label *calorie() const { return m_calorie; }
    ui::Button *startButton() const { return m_startButton; }
    ui::Button *stopButton() const { return m_stopButton; }
    ui::Button *finishButton() const { return m_finishButton; }
    PointAnnotation *startAnnotation() const { return m_startAnnotation.get(); }
    PointAnnotation *endAnnotation() const { return m_endAnnotation.get(); }
    GPSStepRecorder *stepRecorder() const { return m_stepRecorder.get(); }
    // The share bar built last (null before the first tap) and its four buttons.
    ui::View *shareBar() const { return m_shareBar; }
    const QList<ui::Button *> &shareButtons() const { return m_shareButtons; }
    ui::Button *shareButton() const { return m_shareButton; }
    // The picture the share buttons send: the screen with the map drawn into it.
    ui::Image screenShotCreateWithView(ui::View *view);

    // The screen's own step count (pedometer or accelerometer) in the step figure; no flow
    // starts it, the figure follows the phone step counter.
    void stepCountRecord();

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void mapViewLoad();
    void panelLoad();
    ui::Label *addFigure(ui::View *panel, const QRectF &valueFrame, double fontSize, const QString &value,
                         const char *captionKey);
    ui::Button *addButton(ui::View *panel, const QRectF &frame, const char *titleKey, const char *normalImage,
                          const char *highlightedImage, double leftCap, double rightCap);
    void checkLocationAccess();

    void startButtonClick();
    void stopButtonClick();
    void finishButtonClick();
    void loadTimer();
    void timeStart();
    void stepCountRecordUpdated(qint64 steps);
    void showFixFigures(GPSTrackRecorder::FixResult result, const Location &fix);
    void stopLocation();
    void addOverLay(const QList<LocationCoordinate2D> &coordinates);
    void clickReverseGeoCode(const LocationCoordinate2D &coordinate);

    void displayFiguresLoad();
    void showStoredTrack();
    void shareButtonTap();
    void shareBarLoad();
    void shareBarButtonAction(ui::Button *button);
    void shareImageToWeChat();
    void shareImageToFriends();
    void shareImageToQQ();
    void shareImageToSinaWeibo();

    void saveGPSSportInfo();
    void saveImage();
    void albumAnswered(const QString &assetUrl, bool failed);
    void saveToDataBase();

    void mapViewDidUpdateUserLocation(MapView *, UserLocation *userLocation) override;
    std::shared_ptr<OverlayRenderer> mapViewRendererForOverlay(MapView *, const std::shared_ptr<Overlay> &) override;
    AnnotationView *mapViewViewForAnnotation(MapView *, const std::shared_ptr<Annotation> &annotation) override;
    void geoSearchClientDidReverseGeocode(GeoSearchClient *, const ReverseGeocodeRequest &request,
                                          const ReverseGeocodeResponse &response) override;
    void alertViewClickedButtonAtIndex(ui::AlertView *alertView, qint64 buttonIndex) override;

    std::optional<QZVMainPageRecordedInfo> m_GPSSportInfo;
    QZVMainPageRecordedInfo m_record;
    GPSTrackRecorder m_track;
    Timer m_timer;
    qint64 m_timeCount = 0;
    qint64 m_steps = 0;
    qint64 m_lastCounterSteps = 0; // the phone counter's count at the last tick
    bool m_counterRan = false;
    bool m_isReloadData = false;
    bool m_isLocationing = false;
    bool m_notFirstLocation = false;
    bool m_finished = false;
    bool m_saving = false; // the album has the picture in hand
    bool m_stored = false;

    MapView *m_mapView = nullptr; // the views belong to the screen's view
    std::unique_ptr<GeoSearchClient> m_search;
    std::shared_ptr<PointAnnotation> m_startAnnotation;
    std::shared_ptr<PointAnnotation> m_endAnnotation;
    std::unique_ptr<ui::Image> m_mapPicture;
    std::unique_ptr<GPSStepRecorder> m_stepRecorder;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // read by late album answers

    ui::Label *m_kilometer = nullptr;
    ui::Label *m_time = nullptr;
    ui::Label *m_stepCount = nullptr;
    ui::Label *m_speed = nullptr;
    ui::Label *m_calorie = nullptr;
    ui::Button *m_startButton = nullptr;
    ui::Button *m_stopButton = nullptr;
    ui::Button *m_finishButton = nullptr;
    ui::Button *m_shareButton = nullptr;
    QPointer<ui::View> m_shareBar;
    QList<ui::Button *> m_shareButtons;
    std::shared_ptr<Polyline> m_trackLine; // the drawn track, replaced on each appearance
};
