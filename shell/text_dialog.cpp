// text_dialog.cpp -- AskTextDialog: a one-line question for the developer tools, asked with
// the game's own text entry in a framed box (OK = Enter, Cancel = Esc).
#include "shell/text_dialog.h"

#include <cstring>

#include "platform/debug_log.h"
#include "shell/game_mode.h"
#include "shell/memory.h"
#include "shell/modal_loop.h"
#include "shell/draw_context.h"
#include "shell/interface_shapes.h"
#include "shell/screen.h"
#include "shell/text_draw.h"
#include "shell/yes_no_box.h"
#include "shell/text_entry.h"

namespace {

// The box of the question: the field sits where the yes/no box shows its text.
constexpr int DIALOG_LEFT = 224, DIALOG_TOP = 187, DIALOG_RIGHT = 561, DIALOG_BOTTOM = 284;

// The field is drawn in the yes/no box's frame: a caption, and the text with its caret.
void DrawTextDialogField(const char* text)
{
  DrawShape(&gScreenContext, &gGameFuncShapes, 0, 194, 184);
  SetTextColorIndex(9);
  DrawYesNoText("Dialog", DIALOG_LEFT, DIALOG_TOP, DIALOG_RIGHT, DIALOG_TOP + 20);
  DrawContext field;
  InitDrawContext(&field, DIALOG_LEFT, DIALOG_TOP + 40, DIALOG_RIGHT, DIALOG_BOTTOM);
  DrawInputText(0, text, &field);
  SetTextColorIndex(0);
}

}  // namespace

char* AskTextDialog()
{
  gModalReturnMode = gLastGameMode;
  EnterText(ENTRY_FIELD_CHARS, 0, nullptr, DrawTextDialogField);
  if (gEntryCancelled || gEntryText[0] == 0)
    return nullptr;
  const size_t size = std::strlen(gEntryText) + 1;
  char* copy = static_cast<char*>(Calloc(size, 1, __LINE__, __FILE__));
  if (copy == nullptr) {
    DebugPrint("could not allocate memory for string \n");
    return nullptr;
  }
  std::memcpy(copy, gEntryText, size);
  return copy;
}
