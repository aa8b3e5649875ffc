/*
 * Builds and runs the options screen. Build hangs copies of shared pictures on the frame and sets
 * up two radio groups and a sound check box. Show loads the game screen's level, control mode and
 * sound into them, and clicks move the selections. Only the skill level is also kept in
 * startingLevel_ and chosenLevel_, because changing it goes through the game screen's restart
 * confirmation, whose answer returns through OnChildClosed.
 */
#include "menus/options_wnd.h"

#include <vector>

#include "gamescreen/game_wnd.h"
#include "menus/shared_images.h"

namespace {

enum Picture : int { NoviceLabel = 9, ExpertLabel = 10, MasterLabel = 11, KeyboardLabel = 12, SoundLabel = 13,
                     MouseLabel = 14, TitlePicture = 16, SkillHeading = 33, ControlHeading = 34,
                     CustomLabel = 40 };
enum ButtonPicture : int { CancelPicture = 4, SoundBoxPicture = 21, RadioBoxPicture = 22, AcceptPicture = 23 };

constexpr int kButtonZ = -4, kTitleZ = -5, kChoiceZ = -1;
constexpr int kButtonsY = 490;
constexpr int kChoicesLeft = 60;
constexpr int kSkillTop = 100, kSkillGap = 15, kSkillHeadingBottom = 120;
constexpr int kControlTop = 320, kControlGap = 5, kControlHeadingBottom = 330;
constexpr int kSoundLabelX = 87, kSoundLabelY = 440, kSoundBoxGap = 7;

template <class Clip>
std::unique_ptr<Clip> CopyOf(const OClip* picture) {
  auto clip = std::make_unique<Clip>();
  clip->CopyFrom(picture);
  return clip;
}

std::vector<std::unique_ptr<OClip>> Labels(std::initializer_list<int> pictures) {
  std::vector<std::unique_ptr<OClip>> labels;
  for (int picture : pictures) labels.push_back(CopyOf<OClip>(BackgroundImage(picture)));
  return labels;
}

}  // namespace

AOptionsWnd::AOptionsWnd(OWindow& owner, AGameWnd& game, int left, int top, int width, int height)
    : AFramedWnd(owner, left, top, width, height), game_(game) {}

// The groups take their boxes and labels off the screen while it still exists.
AOptionsWnd::~AOptionsWnd() = default;

void AOptionsWnd::Build() {
  // The positions are set only after AFramedWnd::Build, because PlaceTitleAndButtons measures them
  // from the frame edges leftEdge_, rightEdge_ and topEdge_.
  UseTitle(CopyOf<OClip>(BackgroundImage(TitlePicture)));
  UseAcceptButton(CopyOf<OClipButton>(ButtonImage(AcceptPicture)));
  UseCancelButton(CopyOf<OClipButton>(ButtonImage(CancelPicture)));
  AFramedWnd::Build();
  PlaceTitleAndButtons();
  AddSkillChoices();
  AddSoundChoice();
  AddControlChoices();
}

void AOptionsWnd::PlaceTitleAndButtons() {
  OClipControl* accept = AcceptButton();
  accept->x = leftEdge_->width + 40;
  accept->y = kButtonsY;
  accept->z = kButtonZ;
  OClipControl* cancel = CancelButton();
  // The cancel button's right side ends 60 pixels left of the right edge's x. With the edge at 600
  // and a button width of 100, cancel lands at 600 - 40 - 100 - 20 = 440.
  cancel->x = rightEdge_->x - 40 - cancel->width - 20;
  cancel->y = kButtonsY;
  cancel->z = kButtonZ;
  Title()->y = topEdge_->height + 10;
  Title()->z = kTitleZ;
}

void AOptionsWnd::AddSkillChoices() {
  // The labels are listed in the order of the Skill enum, Novice 0 to Custom 3, which is the order
  // Select(game_.Level) and Selected() read. The control group lists Mouse 0 then Keyboard 1 in
  // the same way.
  skillGroup_ = std::make_unique<ARadioGroup>(*this, Labels({NoviceLabel, ExpertLabel, MasterLabel, CustomLabel}),
                                              *ButtonImage(RadioBoxPicture), kChoicesLeft, kSkillTop, kChoiceZ,
                                              kSkillGap);
  OClip* heading = AddPicture(SkillHeading, kChoicesLeft, 0);
  // The heading is added at y 0 only to learn its height; then its bottom is set to 120. For
  // example, a 30-pixel heading ends at y 90.
  heading->y = kSkillHeadingBottom - heading->height;
}

void AOptionsWnd::AddSoundChoice() {
  OClip* label = AddPicture(SoundLabel, kSoundLabelX, kSoundLabelY);
  auto box = CopyOf<OClipCheckBox>(ButtonImage(SoundBoxPicture));
  // The box stands 7 pixels left of the label and is centred on it vertically. A label of height
  // 20 at x 87 with a 16 by 14 box puts the box at x 64, y 443.
  box->x = label->x - box->width - kSoundBoxGap;
  box->y = label->y + (label->height - box->height) / 2;
  box->z = kChoiceZ;
  soundBox_ = Hold(std::move(box));
  Put(soundBox_);
}

void AOptionsWnd::AddControlChoices() {
  controlGroup_ = std::make_unique<ARadioGroup>(*this, Labels({MouseLabel, KeyboardLabel}),
                                                *ButtonImage(RadioBoxPicture), kChoicesLeft, kControlTop, kChoiceZ,
                                                kControlGap);
  OClip* heading = AddPicture(ControlHeading, kChoicesLeft, 0);
  heading->y = kControlHeadingBottom - heading->height;
}

OClip* AOptionsWnd::AddPicture(int background, int x, int y) {
  OClip* picture = Hold(CopyOf<OClip>(BackgroundImage(background)));
  picture->x = x;
  picture->y = y;
  picture->z = kChoiceZ;
  Put(picture);
  return picture;
}

void AOptionsWnd::Show(OEngine** slot) {
  startingLevel_ = chosenLevel_ = game_.Level;
  skillGroup_->Select(game_.Level);
  controlGroup_->Select(game_.GameRuledBy);
  soundBox_->SetChecked(game_.Sound);
  AFramedWnd::Show(slot);
}

OClipControl* AOptionsWnd::OnLButtonUp(int x, int y) {
  OClipControl* control = AFramedWnd::OnLButtonUp(x, y);
  // Only a click that the skill group's SelectBox accepts updates chosenLevel_. The control group
  // keeps no copy, because ChosenControlMode reads its selection directly.
  if (skillGroup_->SelectBox(control)) chosenLevel_ = skillGroup_->Selected();
  controlGroup_->SelectBox(control);
  return control;
}

void AOptionsWnd::OnAccept() {
  if (chosenLevel_ == startingLevel_) {
    Close(0);
    return;
  }
  // With a changed level the screen stays open: the restart confirmation is shown over the current
  // screen, and its answer arrives in OnChildClosed. With no restart screen set, accept does
  // nothing.
  if (OEngine* restart = game_.menus.restart) restart->Show(&CurrentScreen);
}

void AOptionsWnd::OnChildClosed(OEngine* screen, int result) {
  if (!screen || screen != game_.menus.restart) return;
  if (result == 0) {
    Close(0);
    return;
  }
  // Any answer other than 0 undoes the skill choice in both the stored level and the radio group,
  // and the screen stays open.
  chosenLevel_ = startingLevel_;
  skillGroup_->Select(startingLevel_);
  // The screen was drawn again before this answer came; show the restored choice now.
  Redraw();
}
