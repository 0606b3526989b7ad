/*
 * Declares the person centre controller. It is the data source and delegate of its own table and
 * pickers and the delegate of every editor it pushes, so each editor's result returns through one
 * of its overrides. Its state has two layers: working-copy fields that cells, wheels and editors
 * read and write, and QPointer handles to views that can die with reused cells. The enums fix the
 * order in which the table walks sections and rows, and the tags let wheels and cells be told
 * apart or found again.
 */
#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "profile/avatar/QZVAvatarChooseControllerDelegate.h"
#include "profile/person/QZVConsigneeInfoControllerDelegate.h"
#include "profile/person/QZVNicknameEditControllerDelegate.h"
#include "profile/person/QZVSignatureEditControllerDelegate.h"
#include "server/cloudsync/LogoutCloudSynchronizeEventDelegate.h"
#include "shell/base/BaseViewController.h"
#include "sport/choose/QZVSportChooseViewControllerDelegate.h"
#include "sport/target/QZVSportTargetEditControllerDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The views held by QPointer need their full types.
class QZVSportTypeInfo;

// The person centre: the profile in one table (avatar, nickname, sex, age, height, weight,
// signature, favourite sports, daily step target, delivery address) and the login or
// logout button. It edits a working copy of the profile; nothing is stored until the save,
// which with an account goes to the data server first and is written only once the server
// accepted it. The logout uploads the records with a last cloud sync, then clears the
// records and the profile.
class QZVPersonCenterViewController : public BaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ui::PickerViewDataSource,
                                      public ui::PickerViewDelegate,
                                      public QZVSportChooseViewControllerDelegate,
                                      public QZVSportTargetEditControllerDelegate,
                                      public QZVAvatarChooseControllerDelegate,
                                      public QZVNicknameEditControllerDelegate,
                                      public QZVSignatureEditControllerDelegate,
                                      public QZVConsigneeInfoControllerDelegate,
                                      public LogoutCloudSynchronizeEventDelegate,
                                      public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    // Sections in table order; there are SectionCount (5), and MoreSection also takes any index
    // past WeightSection.
    enum Section : qint64 { BasicSection = 0, AgeSection, HeightSection, WeightSection, MoreSection, SectionCount };
    // Row order of the basic section; BasicRowCount (3) also sizes the row-height array.
    enum BasicRow : qint64 { AvatarRow = 0, NickNameRow, SexRow, BasicRowCount };
    // Row order of the More section; AccountRow and any later row share the default branches.
    enum MoreRow : qint64 { SignatureRow = 0, FavouriteSportRow, SportTargetRow, AddressRow, AccountRow, MoreRowCount };
    // The picker tags run on from agePickerTag, so pickerCell derives them from the section:
    // AgeSection 1 gives 1001 and WeightSection 3 gives 1003. The preset target buttons carry
    // their step counts as tags, and customTargetTag marks the custom one. The two cell tags let
    // the table find those cells again.
    enum Tag : qint64 {
        agePickerTag = 1001,
        heightPickerTag = 1002,
        weightPickerTag = 1003,
        customTargetTag = 1004,
        favouriteSportCellTag = 1005,
        targetCellTag = 1000,
    };
    // Birth-year wheel: rows 0..80 show 1930..2010, and the age is currentYear() minus the shown
    // year.
    static constexpr qint64 firstBirthYear = 1930;
    static constexpr qint64 birthYearCount = 81;
    // Height wheel rows 0..180 show 55..235; the weight wheel's first component rows 0..180 show
    // 25..205.
    static constexpr qint64 lowestHeight = 55;
    static constexpr qint64 heightCount = 181;
    static constexpr qint64 lowestWeight = 25;
    static constexpr qint64 weightCount = 181;
    // How far the table scrolls at load when it is opened for the sport target.
    static constexpr double sportTargetContentOffset = 250;

    QZVPersonCenterViewController() = default;

    bool isSportTargetClick() const { return m_isSportTargetClick; }
    // Must be set before viewDidLoad, since tableViewLoad reads it only once.
    void setIsSportTargetClick(bool click) { m_isSportTargetClick = click; }

    // The working copy.
    bool isUserAccountEnable() const { return m_isUserAccountEnable; }
    // No avatar is std::nullopt, which the chooser receives as an invalid QVariant.
    std::optional<qint64> avatarID() const { return m_avatarID; }
    const ui::Image &customImage() const { return m_customImage; }
    bool customAvatarIsChanged() const { return m_customAvatarIsChanged; }
    // Set by avatarInfoModified when the chosen ID differs from the stored one or the custom photo
    // changed.
    bool didAvatarInfoModify() const { return m_didAvatarInfoModify; }
    const QString &nickName() const { return m_nickName; }
    bool isFemale() const { return m_isFemale; }
    qint64 age() const { return m_age; }
    qint64 height() const { return m_height; }
    qint64 weight() const { return m_weight; }
    // The tenths digit of the weight, 0..9 from the second wheel.
    qint64 weightNew() const { return m_weightNew; }
    qint64 sportTarget() const { return m_sportTarget; }
    // The target editor's last value; fillTargetCell also copies any non-zero target into it when
    // it builds the cell.
    qint64 customSportTarget() const { return m_customSportTarget; }
    const QString &personalSign() const { return m_personalSign; }
    // Comma-joined sport type numbers, read by a newly built favourite cell.
    const QString &favouriteSportString() const { return m_favouriteSportString; }
    const QList<std::shared_ptr<QZVSportTypeInfo>> &favouriteSports() const { return m_favouriteSports; }
    const QString &consigneeName() const { return m_consigneeName; }
    const QString &consigneePhone() const { return m_consigneePhone; }
    const QString &consigneeLocation() const { return m_consigneeLocation; }
    // Set by every result from the consignee editor, even an unchanged one.
    bool didConsigneeInfoModify() const { return m_didConsigneeInfoModify; }

    // The views the tests and the gallery look at.
    ui::TableView *personCenterTableView() const { return m_personCenterTableView; }
    ui::Label *ageLabel() const { return m_ageLabel; }
    ui::Label *heightLabel() const { return m_heightLabel; }
    ui::Label *weightLabel() const { return m_weightLabel; }
    ui::Label *nickNameLabel() const { return m_nickNameLabel; }
    ui::Label *signatureLabel() const { return m_signatureLabel; }
    ui::Label *targetLabel() const { return m_targetLabel; }
    ui::Button *saveButton() const { return m_saveButton; }
    // 0 or 1: whether that section's picker row is open.
    qint64 numberOfAgeRow() const { return m_numberOfAgeRow; }
    qint64 numberOfHeightRow() const { return m_numberOfHeightRow; }
    qint64 numberOfWeightRow() const { return m_numberOfWeightRow; }
    ui::Button *currentSexSlectedButton() const { return m_currentSexSlectedButton; }
    ui::Button *currentTagetSlectedButton() const { return m_currentTagetSlectedButton; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void popBackEventWillHappen() override;

    // Working copy, limits, save and logout.
    void importUserInfo();
    // popBackEventWillHappen asks this after ending edits; true holds the pop and shows the
    // unsaved-changes alert.
    bool userInfoChangedCheck() const;
    void saveInfoButtonTap();
    void userInfoLimit();
    void saveUserInfo();
    void saveUserInfoToServer();
    void saveUserInfoToServerComplete(const QVariant &reply);
    void saveUserInfoLocal();
    // Wired to the account cell's button once, when moreCell makes that cell.
    void loginButtonClick(ui::Button *button);
    void logout();
    void logoutCloudSynchronizeEventComplete(bool succeeded) override;
    void userLogoutDirectly();
    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;
    // What a logout leaves: no records, a profile of defaults marked logged out, and only
    // that mark in the stored profile.
    static void logoutClearAccount();
    // The body of the profile upload as this screen sends it.
    QVariantMap userInfoUploadParams() const;

    // Table.
    qint64 numberOfSectionsInTableView(ui::TableView *tableView) override;
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

    // Pickers.
    qint64 numberOfComponentsInPickerView(ui::PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component) override;
    QString pickerViewTitleForRow(ui::PickerView *picker, qint64 row, qint64 component) override;
    double pickerViewWidthForComponent(ui::PickerView *picker, qint64 component) override;
    void pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component) override;

    // Controls.
    void changeAge();
    void changeHeight();
    void changeWeight();
    // Reloads the three measure sections with a fade, so the table must already exist.
    void reloadAnimation();
    void boyButtonClick(ui::Button *button);
    void girlButtonClick(ui::Button *button);
    void changeSexButtonClick(ui::Button *button);
    void changeTarget(ui::Button *button);

    // Results of the editors.
    void avatarInfoModified(const QVariant &avatarID, const ui::Image &avatarImage, bool customAvatarIsChanged) override;
    void nicknameEditComplete(const QString &nickname) override;
    void signatureEditComplete(const QString &signature) override;
    void consigneeInfoModified(const QString &consigneeName, const QString &consigneePhoneNumber,
                               const QString &consigneeLocation) override;
    void sportChooseViewControllerSportDidChoose(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports) override;
    void sportTargetEditComplete(qint64 sportTarget) override;

    // The age wheel uses it both to place its row and to turn a chosen year back into an age.
    static qint64 currentYear();

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void tableViewLoad();
    ui::View *sectionHeader(qint64 section);
    // Takes a reference to one of the three row-count members and flips it.
    void togglePickerRow(qint64 &opened);
    ui::TableViewCell *basicCell(ui::TableView *tableView, qint64 row);
    ui::TableViewCell *moreCell(ui::TableView *tableView, qint64 row);
    ui::TableViewCell *pickerCell(ui::TableView *tableView, qint64 section);
    // Picks the avatar source and, for a custom address, loads it into the photo in hand.
    void showAvatarPicture(ui::ImageView *view);
    void signatureLineLimit();
    QSizeF signatureTextSize() const;
    double signatureTextHeight();
    void fillTargetCell(ui::TableViewCell *cell);
    void setLoginButtonLook(ui::Button *button) const;
    QString ageText() const;
    QString heightText() const;
    QString weightText() const;
    void pushEditor(ui::ViewController *editor);
    void closeWithText(const char *key);
    // The unsaved-changes question passes true, so its answer reaches this controller.
    ui::AlertView *showAlert(const char *messageKey, const char *cancelKey, const char *otherKey, bool withDelegate);

    bool m_isSportTargetClick = false;

    // The login state at the last import; viewWillAppear compares it with the shared profile to
    // notice a login or logout elsewhere.
    bool m_isUserAccountEnable = false;
    std::optional<qint64> m_avatarID;
    // The custom photo in hand, from the chooser, the saved photo or a loaded address. While it is
    // non-null, a finishing address load leaves it alone.
    ui::Image m_customImage;
    bool m_customAvatarIsChanged = false;
    bool m_didAvatarInfoModify = false;
    QString m_nickName;
    bool m_isFemale = false;
    qint64 m_age = 0;
    qint64 m_height = 0;
    qint64 m_weight = 0;
    qint64 m_weightNew = 0;
    // 0 means no target chosen, in which case the middle preset is shown selected.
    qint64 m_sportTarget = 0;
    qint64 m_customSportTarget = 0;
    QString m_personalSign;
    QString m_favouriteSportString;
    QList<std::shared_ptr<QZVSportTypeInfo>> m_favouriteSports;
    QString m_consigneeName;
    QString m_consigneePhone;
    QString m_consigneeLocation;
    bool m_didConsigneeInfoModify = false;

    // These handles turn null when their view is destroyed, so every use tests them first.
    QPointer<ui::TableView> m_personCenterTableView;
    QPointer<ui::Label> m_ageLabel;
    QPointer<ui::Label> m_heightLabel;
    QPointer<ui::Label> m_weightLabel;
    QPointer<ui::Label> m_nickNameLabel;
    QPointer<ui::Label> m_signatureLabel;
    QPointer<ui::Label> m_targetLabel;
    QPointer<ui::Button> m_saveButton;
    // At most one of these is 1 after togglePickerRow.
    qint64 m_numberOfAgeRow = 0;
    qint64 m_numberOfHeightRow = 0;
    qint64 m_numberOfWeightRow = 0;
    // Kept so that the previously selected button can be deselected.
    QPointer<ui::Button> m_currentSexSlectedButton;
    QPointer<ui::Button> m_currentTagetSlectedButton;
    // Each avatar picture shown counts up, so a load that ends after a newer picture is
    // dropped.
    quint64 m_avatarShowCount = 0;

    // The alerts whose buttons act, told apart by which alert it is.
    QPointer<ui::AlertView> m_logoutQuestion;
    QPointer<ui::AlertView> m_unsavedChangesQuestion;
    QPointer<ui::AlertView> m_logoutSyncFailedAlert;
    QPointer<ui::AlertView> m_saveOfflineAlert;
};
