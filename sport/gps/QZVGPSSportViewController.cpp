/*
 * Runs the GPS workout screen in two modes chosen by isDisplayMode: recording a new walk, or
 * showing a stored one. In recording mode, Start clears the track and starts a clock whose ticks
 * poll the shared step counter, map location updates feed m_track, and Finish stops everything,
 * draws the route, snapshots the map and saves. Saving is a chain: saveGPSSportInfo fills
 * m_record, saveImage writes the map picture to the photo album, albumAnswered keeps the album
 * URL, and saveToDataBase files the record once. In display mode the figures come from the stored
 * record, and the route is read from its track text and smoothed when the screen appears.
 */
#include "QZVGPSSportViewController.h"

#include "platform/Localization.h"
#include "platform/location/GeoSearchClient.h"
#include "platform/location/LocationManager.h"
#include "platform/map/MapView.h"
#include "platform/map/PinAnnotationView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/Polyline.h"
#include "platform/map/PolylineRenderer.h"
#include "platform/map/UserLocation.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/app/QZVAppDelegate.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/SharePicture.h"
#include "shell/ShellFonts.h"
#include "shell/share/ShareBar.h"
#include "shell/share/ShareImageRequests.h"
#include "shell/tabbar/MainPageHandBack.h"
#include "sport/gps/GPSMapPicture.h"
#include "sport/gps/GPSPointsString.h"
#include "sport/gps/GPSStepRecorder.h"
#include "sport/gps/GPSTrackSmoothing.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/profile/QZVUserInfo.h"
#include "store/steps/QZVStepCountRecord.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr qint64 navigationTint = 0x258FD9;
constexpr qint64 backgroundColour = 0xF8F8F8;
constexpr qint64 valueColour = 0x333333;
constexpr qint64 captionColour = 0x999999;
constexpr double sideMargin = 15;
constexpr double kilometreTop = 14;
constexpr double kilometreHeight = 44;
constexpr double kilometreFontSize = 38;
constexpr double figureTop = 92;
constexpr double gPSSportFigureHeight = 26;
constexpr double figureFontSize = 17;
constexpr double captionHeight = 18;
constexpr double captionFontSize = 11;
constexpr int figureColumns = 4;
constexpr double buttonHeight = 44;
constexpr double buttonBottomMargin = 20;
constexpr double buttonCap = 18;
constexpr double wideCap = 20;
constexpr double buttonFontSize = 17;
constexpr double zoomLevel = 16.1;
constexpr double distanceFilter = 5.0;
constexpr double trackAlpha = 0.7;
constexpr double trackWidth = 5.0;
constexpr qint64 geocodeRadius = 10000;
constexpr double metresPerKilometre = 1000.0;
// Metres per second times 3.6 gives kilometres per hour, so 2.5 m/s shows as 9.00.
constexpr double kilometresPerHourPerMetrePerSecond = 3.6;
constexpr double shareCaptionTop = 0;
constexpr double shareCaptionFontSize = 12;

// Marker written into both address fields until a reverse-geocode answer replaces it; the main
// page card swaps it for a localized text.
const QString gPSSportUnknownAddress = QStringLiteral("未知");
// Tags that tell geoSearchClientDidReverseGeocode which address field an answer belongs to.
const QString startTag = QStringLiteral("起点");
const QString endTag = QStringLiteral("终点");
const QString pinReuseIdentifier = QStringLiteral("renameMark");

// The profile's weight in kilograms, read as a single-precision number; 0 when unset.
double profileWeight()
{
    // An unset, non-numeric, infinite or non-positive profile weight gives 0.
    bool ok = false;
    const float weight = QZVUserInfo::sharedUserInfo()->weight().toString().toFloat(&ok);
    return ok && std::isfinite(weight) && weight > 0 ? double(weight) : 0.0;
}

} // namespace

QZVGPSSportViewController::QZVGPSSportViewController() = default;

// Marks the screen dead for album callbacks that still hold a weak reference to m_alive; they
// check the flag before touching the screen.
QZVGPSSportViewController::~QZVGPSSportViewController()
{
    *m_alive = false;
}

void QZVGPSSportViewController::viewDidLoad()
{
    // The order matters: m_record must be filled before the panel is built, and the panel's labels
    // must exist before displayFiguresLoad writes into them.
    BaseViewController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    mapViewLoad();
    panelLoad();
    if (isDisplayMode())
        displayFiguresLoad();
}

void QZVGPSSportViewController::localDataInitialize()
{
    m_stepRecorder = std::make_unique<GPSStepRecorder>();
    if (isDisplayMode()) {
        // Display mode works on a copy of the record handed in before the view loaded, so
        // m_GPSSportInfo must be set by then.
        m_record = *m_GPSSportInfo;
        return;
    }
    // Provisional value: startButtonClick sets the date again from the real start time.
    m_record.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    m_record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    m_record.infoType = 5;
    m_record.infoStatusFlag = 0;
    // The start address lives in weight and the end address in BMI; both begin as the unknown
    // marker.
    m_record.weight = gPSSportUnknownAddress;
    m_record.BMI = gPSSportUnknownAddress;
    m_record.dataSource = QStringLiteral("GPS");
}

void QZVGPSSportViewController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("add_gps"));
    setNavigationBarTintColor(Hex::colorWithHex(navigationTint));
    if (!isDisplayMode())
        return;
    // Only a stored workout gets a share button.
    m_shareButton = ImageCreation::initWithImageName(QStringLiteral("common_naviShareBtn"),
                                                     QStringLiteral("common_naviShareBtnH"));
    m_shareButton->addTarget(ui::TouchUpInside, [this] { shareButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_shareButton));
}

void QZVGPSSportViewController::mapViewLoad()
{
    const QRectF bounds = view()->bounds();
    // The map fills the space above the figure panel, whose height depends on the mode.
    const double panel = isDisplayMode() ? displayPanelHeight : panelHeight;
    m_mapView = new MapView(QRectF(0, 0, bounds.width(), bounds.height() - panel));
    m_mapView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_mapView->setShowsCompass(false);
    m_mapView->setShowsScale(false);
    m_mapView->setDelegate(this);
    m_mapView->setPausesLocationUpdatesAutomatically(false);
    view()->addSubview(m_mapView);
    // A stored workout needs no user location and no search client, so m_search stays unset and
    // clickReverseGeoCode does nothing in that mode.
    if (isDisplayMode())
        return;
    UserLocationRepresentation representation;
    representation.showsAccuracyRing = false;
    representation.image = ui::Image::named(QStringLiteral("login_qqBtn"));
    representation.showsHeadingIndicator = true;
    m_mapView->updateUserLocationRepresentation(representation);
    m_mapView->setShowsUserLocation(true);
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    m_mapView->setZoomLevel(zoomLevel, true);
    m_mapView->setDistanceFilter(distanceFilter);
    m_mapView->setDesiredAccuracy(LocationManager::LocationAccuracyBest);
    m_search = std::make_unique<GeoSearchClient>(QString::fromLatin1(QZVAppDelegate::mapServiceKey), static_cast<GeoSearchClientDelegate *>(this));
}

void QZVGPSSportViewController::panelLoad()
{
    view()->setBackgroundColor(Hex::colorWithHex(backgroundColour));
    const QRectF bounds = view()->bounds();
    const double width = bounds.width();
    const double height = isDisplayMode() ? displayPanelHeight : panelHeight;
    auto *panel = new ui::View(QRectF(0, bounds.height() - height, width, height));
    panel->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    view()->addSubview(panel);

    m_kilometer = addFigure(panel, QRectF(0, kilometreTop, width, kilometreHeight), kilometreFontSize,
                            QStringLiteral("0.00"), "gps_kilometer");
    // Four equal columns: on a 375-wide panel each one is 93.75 wide.
    const double column = width / figureColumns;
    const QString values[figureColumns] = {QStringLiteral("00:00:00"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0")};
    const char *const captions[figureColumns] = {"gps_timer", "gps_stepNum", "gps_dipSpeed", "gps_delCalorie"};
    // These are pointers to the members, so the loop can store each new value label in its field.
    ui::Label **labels[figureColumns] = {&m_time, &m_stepCount, &m_speed, &m_calorie};
    for (int index = 0; index < figureColumns; ++index)
        *labels[index] = addFigure(panel, QRectF(column * index, figureTop, column, gPSSportFigureHeight),
                                   figureFontSize, values[index], captions[index]);

    // The pause and Finish buttons share the row that Start fills alone.
    const double rowWidth = width - 2 * sideMargin;
    // The row is placed from the recording panel's height in both modes.
    const double rowTop = panelHeight - buttonBottomMargin - buttonHeight;
    m_startButton = addButton(panel, QRectF(sideMargin, rowTop, rowWidth, buttonHeight), "gpssport_start",
                              "GPS_begin_push", "GPS_begin", buttonCap, buttonCap);
    m_stopButton = addButton(panel, QRectF(sideMargin, rowTop, rowWidth / 2, buttonHeight), "gps_stop",
                             "GPS_pause_push", "GPS_pause", 0, wideCap);
    // The pause button's selected state means paused, and its title then offers to continue.
    m_stopButton->setTitle(LocalizedString("gps_continue"), ui::ControlStateSelected);
    m_finishButton = addButton(panel, QRectF(sideMargin + rowWidth / 2, rowTop, rowWidth / 2, buttonHeight),
                               "gps_finish", "GPS_end_push", "GPS_end", wideCap, 0);
    m_stopButton->setHidden(true);
    m_finishButton->setHidden(true);
    // Start, pause and Finish belong to recording: a stored workout shows none of them.
    m_startButton->setHidden(isDisplayMode());
    m_startButton->addTarget(ui::TouchUpInside, [this] { startButtonClick(); }, this);
    m_stopButton->addTarget(ui::TouchUpInside, [this] { stopButtonClick(); }, this);
    m_finishButton->addTarget(ui::TouchUpInside, [this] { finishButtonClick(); }, this);
}

ui::Label *QZVGPSSportViewController::addFigure(ui::View *panel, const QRectF &valueFrame, double fontSize,
                                                const QString &value, const char *captionKey)
{
    const unsigned stretch = ui::FlexibleWidth | ui::FlexibleLeftMargin | ui::FlexibleRightMargin;
    auto *label = new ui::Label(valueFrame);
    label->setAutoresizingMask(stretch);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(Hex::colorWithHex(valueColour));
    label->setText(value);
    panel->addSubview(label);
    // The caption sits directly under the value. Only the value label is returned, because the
    // captions never change.
    auto *caption = new ui::Label(QRectF(valueFrame.left(), valueFrame.bottom(), valueFrame.width(), captionHeight));
    caption->setAutoresizingMask(stretch);
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setFont(ui::Font::systemFont(captionFontSize));
    caption->setTextColor(Hex::colorWithHex(captionColour));
    caption->setText(LocalizedString(captionKey));
    panel->addSubview(caption);
    return label;
}

ui::Button *QZVGPSSportViewController::addButton(ui::View *panel, const QRectF &frame, const char *titleKey,
                                                 const char *normalImage, const char *highlightedImage,
                                                 double leftCap, double rightCap)
{
    auto *button = new ui::Button(frame);
    button->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleLeftMargin | ui::FlexibleRightMargin);
    button->setTitle(LocalizedString(titleKey));
    button->setTitleColor(Qt::white);
    button->setTitleColor(Qt::lightGray, ui::ControlStateHighlighted);
    button->titleLabel()->setFont(ui::Font::systemFont(buttonFontSize));
    // The caps mark the ends of the image that stay unstretched when the button is wider than the
    // picture.
    const ui::EdgeInsets caps{0, leftCap, 0, rightCap};
    button->setBackgroundImage(ui::Image::named(QString::fromLatin1(normalImage))
                                   .resizableImage(caps, ui::ImageResizingMode::Stretch));
    button->setBackgroundImage(ui::Image::named(QString::fromLatin1(highlightedImage))
                                   .resizableImage(caps, ui::ImageResizingMode::Stretch),
                               ui::ControlStateHighlighted);
    panel->addSubview(button);
    return button;
}

void QZVGPSSportViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Back in sight (a screen above it popped): the map reports to the screen again.
    if (m_mapView)
        m_mapView->setDelegate(this);
    if (isDisplayMode()) {
        // Only the stored-workout screen takes share answers, and viewWillDisappear gives them up.
        TencentSDKHelper::sharedSDKHelper()->setShareDelegate(this);
        return;
    }
    checkLocationAccess();
}

void QZVGPSSportViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (isDisplayMode())
        showStoredTrack();
}

void QZVGPSSportViewController::checkLocationAccess()
{
    // Only always-on access counts as granted; any other status, or location services turned off,
    // brings up the notice. That alert has a single OK button and its message matches no case in
    // alertViewClickedButtonAtIndex, so it just closes.
    if (LocationManager::locationServicesEnabled()
        && LocationManager::authorizationStatus() == LocationAuthorizationStatus::AuthorizedAlways)
        return;
    auto *alert = new ui::AlertView(LocalizedString("accessibility_prompt_title"), LocalizedString("location_notice"),
                                    this, LocalizedString("ok"));
    alert->show();
}

void QZVGPSSportViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
    TencentSDKHelper *helper = TencentSDKHelper::sharedSDKHelper();
    // The delegate is cleared only while this screen still holds it, so a screen that has taken
    // over the helper keeps it.
    if (helper->shareDelegate() == static_cast<TencentSDKShareDelegate *>(this))
        helper->setShareDelegate(nullptr);
}

// --- recording ---

void QZVGPSSportViewController::startButtonClick()
{
    // Both flags must be true for mapViewDidUpdateUserLocation to record fixes.
    m_notFirstLocation = true;
    m_isLocationing = true;
    m_startButton->setHidden(true);
    m_finishButton->setHidden(false);
    m_stopButton->setHidden(false);
    m_record.timeStart = qint64(BOTimeStampAssistor::getCurrentTime());
    // The workout belongs to the day it started on, even when the screen was opened earlier.
    m_record.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(m_record.timeStart)));
    // Steps made before Start are not the workout's: the counter's count now is the baseline.
    QZVStepCountRecord *counter = QZVStepCountRecord::sharedStepCountRecord();
    m_lastCounterSteps = counter->stepCount();
    m_counterRan = counter->isCounting();
    loadTimer();
    // Fixes from before Start are dropped so that the distance covers only the workout.
    m_track.clear();
}

void QZVGPSSportViewController::stopButtonClick()
{
    // Pausing stops only the clock and with it the step polling. m_isLocationing stays true, so
    // location fixes are still recorded while paused. Continuing starts a new timer.
    if (!m_stopButton->selected()) {
        m_timer.invalidate();
        m_stopButton->setSelected(true);
    } else {
        loadTimer();
        m_stopButton->setSelected(false);
    }
}

void QZVGPSSportViewController::loadTimer()
{
    // Each tick adds one to the seconds count and polls the step counter.
    m_timer.start(clockInterval, true, [this] { timeStart(); });
}

void QZVGPSSportViewController::timeStart()
{
    QZVStepCountRecord *counter = QZVStepCountRecord::sharedStepCountRecord();
    const qint64 counted = counter->stepCount();
    // A smaller count means the counter filed its period meanwhile and counts on from 0.
    m_steps += counted >= m_lastCounterSteps ? counted - m_lastCounterSteps : counted;
    m_lastCounterSteps = counted;
    m_counterRan = m_counterRan || counter->isCounting();
    stepCountRecordUpdated(m_steps);
    ++m_timeCount;
    m_time->setText(clockText(m_timeCount));
}

QString QZVGPSSportViewController::clockText(qint64 seconds)
{
    // 3725 seconds gives 01:02:05; hours are not wrapped at 24.
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void QZVGPSSportViewController::stepCountRecordUpdated(qint64 steps)
{
    m_stepCount->setText(QString::number(steps));
    m_steps = steps;
}

void QZVGPSSportViewController::stepCountRecord()
{
    m_stepRecorder->stepCountRecord([this](qint64 steps) { stepCountRecordUpdated(steps); });
}

void QZVGPSSportViewController::mapViewDidUpdateUserLocation(MapView *, UserLocation *userLocation)
{
    // Updates before Start, after Finish, or without a location are ignored.
    if (!m_notFirstLocation || !m_isLocationing || !userLocation || !userLocation->location())
        return;
    const Location fix = *userLocation->location();
    // addFix decides whether the fix is refused, only accepted, or measured into the distance, and
    // the figures follow that answer.
    showFixFigures(m_track.addFix(fix), fix);
}

void QZVGPSSportViewController::showFixFigures(GPSTrackRecorder::FixResult result, const Location &fix)
{
    if (result == GPSTrackRecorder::FixResult::Refused)
        return;
    if (result == GPSTrackRecorder::FixResult::Measured) {
        // The distance is in whole metres, so 4523 shows as 4.52; the calories come from the
        // profile weight and this distance.
        const qint64 distance = m_track.distance();
        m_kilometer->setText(QString::asprintf("%.2f", double(distance) / metresPerKilometre));
        const double calories = QZVUserInfo::calorieMeasuredWithWeight(profileWeight(), double(distance));
        m_calorie->setText(QString::number(qint64(calories)));
    }
    // Speed is shown for every fix that is not refused and reports a positive speed: 2.5 m/s shows
    // as 9.00.
    if (fix.speed > 0)
        m_speed->setText(QString::asprintf("%.2f", fix.speed * kilometresPerHourPerMetrePerSecond));
}

// --- the end of the workout ---

void QZVGPSSportViewController::finishButtonClick()
{
    if (m_finished) {
        // A finished workout the album refused: Finish tries the save again.
        if (!m_saving && !m_stored)
            saveGPSSportInfo();
        return;
    }
    // Finishing happens once: from then on m_finished makes later presses only retry the save.
    m_finished = true;
    m_isLocationing = false;
    m_timer.invalidate();
    // Duration is stored in whole minutes and complete keeps the seconds; the main page card and
    // showStoredTrack read these back.
    m_record.timeDuration = m_timeCount / 60;
    m_record.complete = m_timeCount;
    // Calories are taken from the shown figure, which is the last measured whole number.
    m_record.calorie = double(m_calorie->text().toLongLong());
    stopLocation();
}

void QZVGPSSportViewController::stopLocation()
{
    m_mapView->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    m_mapView->setShowsUserLocation(false);
    m_stepRecorder->stopPedometerUpdates();
    // A line is drawn only when there are more than fewestFixes fixes. With exactly fewestFixes
    // fixes and a long enough distance, there is no line and no short-track alert, so the workout
    // is saved without a drawn route.
    if (m_track.fixCount() > fewestFixes) {
        QList<LocationCoordinate2D> coordinates;
        coordinates.reserve(m_track.fixCount());
        for (const Location &fix : m_track.locations())
            coordinates.append(fix.coordinate);
        addOverLay(coordinates);
    }
    // The snapshot is taken after the overlay is added, so the saved picture shows the route
    // whenever one was drawn.
    m_mapPicture = std::make_unique<ui::Image>(m_mapView->takeSnapshotInRect(m_mapView->bounds()));
    // A short or sparse track asks first. The cancel button saves anyway and the other button
    // leaves without saving, as handled in alertViewClickedButtonAtIndex.
    if (m_track.distance() < shortestDistance || m_track.fixCount() < fewestFixes) {
        auto *alert = new ui::AlertView(LocalizedString("gps_notify"), LocalizedString("gps_dis_short2"), this,
                                        LocalizedString("gps_no1"), {LocalizedString("gps_exit")});
        alert->show();
        return;
    }
    saveGPSSportInfo();
}

void QZVGPSSportViewController::addOverLay(const QList<LocationCoordinate2D> &coordinates)
{
    // A track drawn again (the stored workout shown once more) replaces the one before.
    if (m_trackLine)
        m_mapView->removeOverlay(m_trackLine);
    for (const auto &pin : {m_startAnnotation, m_endAnnotation})
        if (pin)
            m_mapView->removeAnnotation(pin);
    // The start pin gets its coordinate before its geocode request, because clickReverseGeoCode
    // tags a request as the start by comparing it with this coordinate.
    m_startAnnotation = std::make_shared<PointAnnotation>();
    m_startAnnotation->setCoordinate(coordinates.first());
    clickReverseGeoCode(coordinates.first());
    m_startAnnotation->setTitle(LocalizedString("gps_startAddress"));
    m_endAnnotation = std::make_shared<PointAnnotation>();
    m_endAnnotation->setCoordinate(coordinates.last());
    clickReverseGeoCode(coordinates.last());
    m_endAnnotation->setTitle(LocalizedString("gps_endAddress"));
    m_trackLine = Polyline::polylineWithCoordinates(coordinates, coordinates.size());
    m_mapView->addOverlay(m_trackLine);
    m_mapView->addAnnotations({m_startAnnotation, m_endAnnotation});
}

std::shared_ptr<OverlayRenderer> QZVGPSSportViewController::mapViewRendererForOverlay(
    MapView *mapView, const std::shared_ptr<Overlay> &overlay)
{
    // Only the route line gets a renderer; any other overlay gets none.
    const auto polyline = std::dynamic_pointer_cast<Polyline>(overlay);
    if (!polyline)
        return nullptr;
    auto renderer = std::make_shared<PolylineRenderer>(polyline);
    QColor stroke(Qt::red);
    stroke.setAlphaF(trackAlpha);
    renderer->setStrokeColor(stroke);
    renderer->setLineJoin(Qt::RoundJoin);
    renderer->setLineWidth(trackWidth);
    // Each time the line is rendered, the map is fitted to show both pins.
    mapView->showAnnotations({m_startAnnotation, m_endAnnotation}, false);
    return renderer;
}

AnnotationView *QZVGPSSportViewController::mapViewViewForAnnotation(MapView *,
                                                                    const std::shared_ptr<Annotation> &annotation)
{
    if (!std::dynamic_pointer_cast<PointAnnotation>(annotation))
        return nullptr;
    // While recording, pins appear only after Finish, and only when there are fixes.
    if (!isDisplayMode() && (m_track.fixCount() == 0 || m_isLocationing))
        return nullptr;
    auto *pin = new PinAnnotationView(annotation, pinReuseIdentifier);
    // Start and end pins are told apart by the localized title set in addOverLay.
    const bool isStart = annotation->title() == LocalizedString("gps_startAddress");
    pin->setImage(ui::Image::named(LocalizedString(isStart ? "gps_start_icon" : "gps_end_icon")));
    pin->setEnabled(true);
    pin->setCanShowCallout(true);
    return pin;
}

void QZVGPSSportViewController::clickReverseGeoCode(const LocationCoordinate2D &coordinate)
{
    if (!m_search)
        return;
    ReverseGeocodeRequest request;
    request.location = coordinate;
    request.radius = geocodeRadius;
    request.requireExtension = true;
    // A request for the start point matches the start pin's coordinate and goes to the start
    // field; any other point is tagged as the end.
    request.tag = m_startAnnotation && coordinate == m_startAnnotation->coordinate() ? startTag : endTag;
    m_search->reverseGeocodeSearch(request);
}

void QZVGPSSportViewController::geoSearchClientDidReverseGeocode(GeoSearchClient *,
                                                                 const ReverseGeocodeRequest &request,
                                                                 const ReverseGeocodeResponse &response)
{
    if (!response.regeocode)
        return;
    const AddressComponent &address = response.regeocode->addressComponent;
    // Province, district, street and number are joined without separators.
    const QString addressText =
        address.province + address.district + address.streetNumber.street + address.streetNumber.number;
    // Answers that arrive after saveToDataBase has run change only the screen's copy and are not
    // stored.
    if (request.tag == startTag)
        m_record.weight = addressText;
    else
        m_record.BMI = addressText;
}

// --- the answers of the screen's alerts and the back button ---

void QZVGPSSportViewController::popBackEventWillHappen()
{
    // Leaving is free unless a workout is being recorded. Then the user must confirm, and OK
    // finishes the workout instead of leaving.
    if (!m_isLocationing) {
        BaseViewController::popBackEventWillHappen();
        return;
    }
    auto *alert = new ui::AlertView(LocalizedString("gps_notify"), LocalizedString("gps_activityToBack"), this,
                                    LocalizedString("test_cancel"), {LocalizedString("ok")});
    alert->show();
}

void QZVGPSSportViewController::alertViewClickedButtonAtIndex(ui::AlertView *alertView, qint64 buttonIndex)
{
    const QString message = alertView->message();
    const bool cancel = buttonIndex == alertView->cancelButtonIndex();
    // Alerts are told apart by their message text.
    if (message == LocalizedString("gps_dis_short2")) {
        if (cancel)
            saveGPSSportInfo();
        else
            BaseViewController::popBackEventWillHappen();
    } else if (message == LocalizedString("gps_activityToBack")) {
        if (!cancel)
            finishButtonClick();
    }
}

// --- a stored workout ---

void QZVGPSSportViewController::displayFiguresLoad()
{
    // Display-mode figures come from the stored record; the time and speed wait for
    // showStoredTrack.
    m_kilometer->setText(QString::asprintf("%.2f", m_record.distance / metresPerKilometre));
    m_stepCount->setText(QString::number(m_record.stepCount));
    m_calorie->setText(QString::number(qint64(m_record.calorie)));
}

void QZVGPSSportViewController::showStoredTrack()
{
    // Read afresh: a track downloaded since the screen opened is drawn now.
    const std::optional<QZVMainPageRecordedInfo> stored =
        QZVDataCenter::defaultCenter()->gpsInfoWithInfoKey(m_record.infoKey);
    // A missing record is only logged; the empty track below then shows the failure notice.
    if (!stored)
        qWarning("GPS track: the workout %s is no longer stored", qPrintable(m_record.infoKey));
    const QVariantList smoothed = stored ? GPSTrackSmoothing::parseLocationPointInfoWithArray(
                                               GPSTrackSmoothing::storedPoints(stored->imgCloud))
                                         : QVariantList();
    if (smoothed.isEmpty()) {
        setNoticeText(LocalizedString("update_failed"));
        return;
    }
    // complete holds seconds, so the clock shows the workout's length.
    m_time->setText(clockText(stored->complete));
    // A record without seconds has no average speed.
    const double speed = stored->complete > 0
        ? stored->distance * kilometresPerHourPerMetrePerSecond / double(stored->complete)
        : 0.0;
    // 3000 metres in 1200 seconds gives 3000 × 3.6 / 1200 = 9.00 km/h.
    m_speed->setText(QString::asprintf("%.02f", speed));
    const QList<LocationCoordinate2D> coordinates = GPSTrackSmoothing::coordinates(smoothed);
    // The map is centred first, then addOverLay replaces any route drawn on an earlier appearance.
    m_mapView->setCenterCoordinate(coordinates.first());
    addOverLay(coordinates);
}

void QZVGPSSportViewController::shareButtonTap()
{
    shareBarLoad();
}

void QZVGPSSportViewController::shareBarLoad()
{
    // A new bar is built on every tap and kept in m_shareBar; its buttons are told apart by their
    // place in the bar's list.
    auto *bar = new ShareBar(view()->bounds().width(), view()->bounds().height(), shareCaptionTop,
                             ShellFonts::textFont(shareCaptionFontSize));
    for (ui::Button *button : bar->buttons())
        button->addTarget(ui::TouchUpInside, [this, button] { shareBarButtonAction(button); }, this);
    view()->addSubview(bar);
    m_shareBar = bar;
    m_shareButtons = bar->buttons();
}

void QZVGPSSportViewController::shareBarButtonAction(ui::Button *button)
{
    if (m_shareBar)
        m_shareBar->setHidden(true);
    // The button order is WeChat session, WeChat timeline, QQ, then Sina Weibo; a button not in
    // the list does nothing.
    switch (m_shareButtons.indexOf(button)) {
    case 0: shareImageToWeChat(); break;
    case 1: shareImageToFriends(); break;
    case 2: shareImageToQQ(); break;
    case 3: shareImageToSinaWeibo(); break;
    default: break;
    }
}

ui::Image QZVGPSSportViewController::screenShotCreateWithView(ui::View *shown)
{
    SharePicture::ScreenShotOptions options;
    options.overlaidSubview = m_mapView;
    // The map's own snapshot of the shown area is laid over the map view's place in the
    // screenshot.
    options.overlayImage = m_mapView->takeSnapshotInRect(shown->bounds());
    return SharePicture::screenShotCreateWithView(shown, options);
}

void QZVGPSSportViewController::shareImageToWeChat()
{
    ShareImageRequests::shareImageToWeChat(screenShotCreateWithView(view()), WeChatImageMessage::sceneSession);
}

void QZVGPSSportViewController::shareImageToFriends()
{
    ShareImageRequests::shareImageToWeChat(screenShotCreateWithView(view()), WeChatImageMessage::sceneTimeline);
}

void QZVGPSSportViewController::shareImageToQQ()
{
    ShareImageRequests::shareImageToQQ(screenShotCreateWithView(view()));
}

void QZVGPSSportViewController::shareImageToSinaWeibo()
{
    ShareImageRequests::shareImageToSinaWeibo(screenShotCreateWithView(view()));
}

// --- saving ---

void QZVGPSSportViewController::saveGPSSportInfo()
{
    m_isReloadData = true;
    // feeling is given the info key as well.
    m_record.feeling = m_record.infoKey;
    m_record.distance = double(m_track.distance());
    m_record.stepCount = m_steps;
    // The raw fixes are stored as the track text, which showStoredTrack later reads back from
    // imgCloud and smooths.
    m_record.imgCloud = GPSPointsString::fromLocations(m_track.locations());
    qDebug().noquote() << "GPS track text of" << m_record.imgCloud.size() << "characters:" << m_record.imgCloud;
    saveImage();
}

void QZVGPSSportViewController::saveImage()
{
    m_saving = true;
    // With no map snapshot, an empty image is written.
    const ui::Image picture = GPSMapPicture::reducedForAlbum(m_mapPicture ? *m_mapPicture : ui::Image());
    const std::weak_ptr<bool> alive = m_alive;
    AssetsLibrary library;
    // The album answers later. m_saving stays true until then, so a press on Finish does not start
    // a second save.
    library.writeImageToSavedPhotosAlbum(
        picture.bitmap(), picture.orientation(),
        [this, alive](const QUrl &assetURL, const std::optional<AssetsLibraryError> &error) {
            // The screen may have gone before the album answered: then nothing is stored.
            const auto living = alive.lock();
            if (!living || !*living)
                return;
            // Only whether an error is present decides the outcome; the URL is kept only on
            // success.
            albumAnswered(assetURL.toString(), error.has_value());
        });
}

void QZVGPSSportViewController::albumAnswered(const QString &assetUrl, bool failed)
{
    m_saving = false;
    if (failed) {
        // Keep the finished workout on screen; Finish saves it again.
        qWarning() << "GPS workout: the photo album refused the map picture; the workout is not stored yet";
        setNoticeText(LocalizedString("gps_picture_refused"));
        return;
    }
    // This album URL is what the main page card loads its picture from.
    m_record.imgUrl = assetUrl;
    saveToDataBase();
}

void QZVGPSSportViewController::saveToDataBase()
{
    // The record is stored only once, even if the album answers after a retry.
    if (m_stored)
        return;
    m_stored = true;
    // Addresses may have come in while the album wrote: an empty one is said to be unknown.
    if (m_record.BMI.isEmpty())
        m_record.BMI = LocalizedString("gps_addressunknow");
    if (m_record.weight.isEmpty())
        m_record.weight = LocalizedString("gps_addressunknow");
    // The main page is told the workout's day so that it shows that day and reloads.
    if (MainPageHandBack *mainPage = MainPageHandBack::firstTabRoot()) {
        mainPage->setSelectedDateBeginningTimeStamp(m_record.timeDate);
        mainPage->setIsReloadData(m_isReloadData);
    }
    // While the phone counter ran it files the same walk itself: the day total takes it once.
    QZVDataCenter::defaultCenter()->gpsStepInfoSaveToDataBase(&m_record, !m_counterRan);
    const QPointer<QZVGPSSportViewController> screen(this);
    // The screen pops only after the completion notice, and only if it still exists and sits in a
    // navigation stack.
    progressHUDShowWithCompleteText(LocalizedString("save_completed"), true, [screen] {
        if (screen && screen->navigationController())
            screen->navigationController()->popViewController(true);
    });
}
