// text_area.cpp -- the 271 screen text areas: their table, the background restore under
// each and the print into an area with its shadow.
//
// Owns gTextAreas. Screens may move an area by writing its rectangle (263-268 start as
// placeholders); everything else only reads the table.
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/text.h"
#include "shell/draw_context.h"
#include "shell/dirty_rects.h"
#include "shell/display_surfaces.h"
#include "shell/draw_lock.h"
#include "shell/frame_loop.h"
#include "shell/interface_shapes.h"
#include "shell/map_surface.h"
#include "shell/screen.h"
#include "shell/text_draw.h"

// Prints formatted text into fixed rectangles of the back buffer and first restores what belongs
// behind it, so a changing value replaces the old one. A row holds two corners, the background, a
// colour and the alignment. PrintInArea formats into gTextBuffer, has ClearTextArea restore the
// rectangle from a fill, the map picture, the saved screen or an interface shape, then draws a
// black shadow and the text over it. For a shape background the colour column is the group number
// that GetTextAreaGroup looks up. The text colour comes from gTextColor, and gDrawLock guards the
// sequence.
TextArea gTextAreas[MAX_TEXT_AREAS] = {
    /*   0 */ {0, 0, 0, 0, 0, 0, AREA_LEFT},
    /*   1 */ {86, 2, 241, 20, AREA_BG_FILL, 7, AREA_LEFT},
    /*   2 */ {86, 2, 712, 20, AREA_BG_FILL, 7, AREA_CENTRED},
    /*   3 */ {570, 2, 712, 20, AREA_BG_FILL, 7, AREA_RIGHT},
    /*   4 */ {86, 576, 241, 594, AREA_BG_FILL, 7, AREA_CENTRED},
    /*   5 */ {242, 576, 569, 594, AREA_BG_FILL, 7, AREA_CENTRED},
    /*   6 */ {570, 576, 712, 594, AREA_BG_FILL, 7, AREA_CENTRED},
    /*   7 */ {86, 576, 712, 594, AREA_BG_FILL, 7, AREA_CENTRED},
    /*   8 */ {20, 43, 334, 342, AREA_BG_MAP, 0, AREA_WRAPPED},
    /*   9 */ {10, 576, 790, 594, AREA_BG_FILL, 7, AREA_WRAPPED},
    /*  10 */ {560, 2, 600, 20, AREA_BG_FILL, 7, AREA_RIGHT},
    /*  11 */ {127, 126, 259, 141, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  12 */ {266, 126, 398, 141, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  13 */ {127, 212, 259, 227, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  14 */ {266, 212, 398, 227, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  15 */ {127, 298, 259, 313, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  16 */ {266, 298, 398, 313, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  17 */ {127, 384, 259, 399, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  18 */ {266, 384, 398, 399, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  19 */ {127, 470, 259, 485, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  20 */ {266, 470, 398, 485, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  21 */ {127, 139, 259, 154, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  22 */ {266, 139, 398, 154, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  23 */ {127, 225, 259, 240, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  24 */ {266, 225, 398, 240, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  25 */ {127, 311, 259, 326, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  26 */ {266, 311, 398, 326, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  27 */ {127, 397, 259, 412, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  28 */ {266, 397, 398, 412, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  29 */ {127, 483, 259, 498, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  30 */ {266, 483, 398, 498, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  31 */ {391, 52, 589, 67, AREA_BG_SAVED, 0, AREA_RIGHT},
    /*  32 */ {451, 81, 589, 96, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  33 */ {451, 157, 589, 172, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  34 */ {451, 170, 589, 185, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  35 */ {451, 183, 589, 198, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  36 */ {422, 78, 444, 93, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  37 */ {517, 246, 537, 261, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  38 */ {561, 246, 581, 261, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  39 */ {430, 305, 450, 320, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  40 */ {474, 305, 494, 320, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  41 */ {517, 305, 537, 320, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  42 */ {561, 305, 581, 320, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  43 */ {430, 365, 450, 380, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  44 */ {469, 365, 499, 380, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  45 */ {517, 365, 537, 380, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  46 */ {561, 365, 581, 380, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  47 */ {430, 420, 450, 435, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  48 */ {474, 420, 494, 435, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  49 */ {517, 420, 537, 435, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  50 */ {561, 420, 581, 435, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  51 */ {636, 126, 765, 141, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  52 */ {636, 198, 765, 213, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  53 */ {636, 270, 765, 285, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  54 */ {636, 342, 765, 357, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  55 */ {636, 414, 765, 429, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  56 */ {636, 487, 765, 502, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  57 */ {323, 123, 455, 138, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  58 */ {465, 123, 597, 138, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  59 */ {323, 211, 455, 226, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  60 */ {465, 211, 597, 226, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  61 */ {323, 299, 455, 314, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  62 */ {465, 299, 597, 314, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  63 */ {323, 387, 455, 402, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  64 */ {465, 387, 597, 402, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  65 */ {323, 475, 455, 490, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  66 */ {465, 475, 597, 490, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  67 */ {323, 138, 455, 153, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  68 */ {465, 138, 597, 153, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  69 */ {323, 226, 455, 241, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  70 */ {465, 226, 597, 241, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  71 */ {323, 314, 455, 329, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  72 */ {465, 314, 597, 329, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  73 */ {323, 402, 455, 417, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  74 */ {465, 402, 597, 417, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  75 */ {323, 490, 455, 505, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  76 */ {465, 490, 597, 505, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  77 */ {154, 165, 292, 180, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  78 */ {154, 180, 292, 195, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  79 */ {154, 195, 292, 210, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  80 */ {154, 210, 292, 225, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  81 */ {121, 66, 143, 81, AREA_BG_SAVED, 0, AREA_LEFT},
    /*  82 */ {216, 259, 236, 274, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  83 */ {260, 259, 280, 274, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  84 */ {129, 318, 149, 333, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  85 */ {173, 318, 193, 333, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  86 */ {216, 318, 236, 333, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  87 */ {260, 318, 280, 333, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  88 */ {129, 378, 149, 393, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  89 */ {168, 378, 198, 393, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  90 */ {216, 378, 236, 393, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  91 */ {260, 378, 280, 393, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  92 */ {129, 433, 149, 448, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  93 */ {173, 433, 193, 448, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  94 */ {216, 433, 236, 448, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  95 */ {260, 433, 280, 448, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  96 */ {205, 43, 510, 58, AREA_BG_SAVED, 0, AREA_CENTRED},
    /*  97 */ {352, 10, 750, 600, 185, 12, AREA_WRAPPED},
    /*  98 */ {85, 479, 110, 499, 185, 12, AREA_CENTRED},
    /*  99 */ {85, 548, 110, 568, 185, 12, AREA_CENTRED},
    /* 100 */ {44, 2, 320, 17, 185, 12, AREA_LEFT},
    /* 101 */ {230, 99, 547, 211, AREA_BG_SAVED, 0, AREA_WRAPPED},
    /* 102 */ {230, 99, 547, 211, AREA_BG_SAVED, 0, AREA_WRAPPED},
    /* 103 */ {230, 99, 547, 211, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 104 */ {230, 99, 547, 211, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 105 */ {381, 50, 644, 173, 185, 12, AREA_WRAPPED},
    /* 106 */ {424, 273, 447, 288, 185, 12, AREA_CENTRED},
    /* 107 */ {424, 342, 447, 357, 185, 12, AREA_CENTRED},
    /* 108 */ {424, 411, 447, 426, 185, 12, AREA_CENTRED},
    /* 109 */ {424, 480, 447, 495, 185, 12, AREA_CENTRED},
    /* 110 */ {424, 548, 447, 567, 185, 12, AREA_CENTRED},
    /* 111 */ {5, 5, 635, 15, 185, 12, AREA_CENTRED},
    /* 112 */ {86, 2, 712, 20, 185, 12, AREA_CENTRED},
    /* 113 */ {458, 275, 701, 286, 185, 12, AREA_LEFT},
    /* 114 */ {458, 344, 701, 355, 185, 12, AREA_LEFT},
    /* 115 */ {458, 413, 701, 424, 185, 12, AREA_LEFT},
    /* 116 */ {458, 482, 701, 493, 185, 12, AREA_LEFT},
    /* 117 */ {44, 50, 297, 237, 185, 12, AREA_WRAPPED},
    /* 118 */ {390, 216, 633, 234, 185, 12, AREA_LEFT},
    /* 119 */ {5, 5, 635, 20, 185, 12, AREA_CENTRED},
    /* 120 */ {34, 336, 287, 350, 185, 12, AREA_CENTRED},
    /* 121 */ {34, 81, 287, 95, 185, 12, AREA_CENTRED},
    /* 122 */ {331, 81, 728, 95, 185, 12, AREA_CENTRED},
    /* 123 */ {34, 161, 287, 175, 185, 12, AREA_CENTRED},
    /* 124 */ {34, 211, 113, 225, 185, 12, AREA_CENTRED},
    /* 125 */ {118, 211, 204, 225, 185, 12, AREA_CENTRED},
    /* 126 */ {209, 211, 287, 225, 185, 12, AREA_CENTRED},
    /* 127 */ {429, 257, 646, 271, 185, 12, AREA_RIGHT},
    /* 128 */ {34, 288, 287, 299, 185, 12, AREA_CENTRED},
    /* 129 */ {34, 458, 287, 482, 185, 12, AREA_CENTRED},
    /* 130 */ {34, 396, 287, 410, 185, 12, AREA_CENTRED},
    /* 131 */ {34, 518, 287, 532, 185, 12, AREA_CENTRED},
    /* 132 */ {429, 289, 646, 303, 185, 12, AREA_RIGHT},
    /* 133 */ {429, 322, 646, 336, 185, 12, AREA_RIGHT},
    /* 134 */ {429, 355, 646, 369, 185, 12, AREA_RIGHT},
    /* 135 */ {429, 403, 646, 417, 185, 12, AREA_RIGHT},
    /* 136 */ {429, 436, 646, 450, 185, 12, AREA_RIGHT},
    /* 137 */ {429, 485, 646, 499, 185, 12, AREA_RIGHT},
    /* 138 */ {429, 518, 646, 532, 185, 12, AREA_RIGHT},
    /* 139 */ {336, 103, 728, 234, 185, 12, AREA_WRAPPED},
    /* 140 */ {34, 104, 287, 118, 185, 12, AREA_CENTRED},
    /* 141 */ {60, 187, 86, 201, 185, 12, AREA_CENTRED},
    /* 142 */ {148, 187, 174, 201, 185, 12, AREA_CENTRED},
    /* 143 */ {235, 187, 261, 201, 185, 12, AREA_CENTRED},
    /* 144 */ {680, 257, 706, 271, 185, 12, AREA_CENTRED},
    /* 145 */ {680, 289, 706, 303, 185, 12, AREA_CENTRED},
    /* 146 */ {680, 322, 706, 336, 185, 12, AREA_CENTRED},
    /* 147 */ {680, 355, 706, 369, 185, 12, AREA_CENTRED},
    /* 148 */ {680, 403, 706, 417, 185, 12, AREA_CENTRED},
    /* 149 */ {680, 436, 706, 450, 185, 12, AREA_CENTRED},
    /* 150 */ {94, 169, 334, 182, 185, 12, AREA_CENTRED},
    /* 151 */ {680, 436, 706, 450, 185, 12, AREA_CENTRED},
    /* 152 */ {138, 515, 378, 530, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 153 */ {272, 212, 580, 222, 185, 12, AREA_CENTRED},
    /* 154 */ {23, 217, 617, 224, 185, 12, AREA_CENTRED},
    /* 155 */ {23, 423, 405, 431, 185, 12, AREA_RIGHT},
    /* 156 */ {52, 16, 582, 23, 36, 6, AREA_CENTRED},
    /* 157 */ {77, 59, 342, 66, 39, 6, AREA_CENTRED},
    /* 158 */ {77, 401, 342, 408, 39, 6, AREA_RIGHT},
    /* 159 */ {77, 438, 342, 445, 39, 6, AREA_RIGHT},
    /* 160 */ {77, 89, 342, 96, 39, 6, AREA_RIGHT},
    /* 161 */ {77, 114, 342, 121, 39, 6, AREA_RIGHT},
    /* 162 */ {77, 139, 342, 146, 39, 6, AREA_RIGHT},
    /* 163 */ {77, 164, 342, 171, 39, 6, AREA_RIGHT},
    /* 164 */ {77, 189, 342, 196, 39, 6, AREA_RIGHT},
    /* 165 */ {77, 214, 342, 221, 39, 6, AREA_RIGHT},
    /* 166 */ {77, 239, 342, 246, 39, 6, AREA_RIGHT},
    /* 167 */ {77, 264, 342, 271, 39, 6, AREA_RIGHT},
    /* 168 */ {77, 289, 342, 296, 39, 6, AREA_RIGHT},
    /* 169 */ {77, 314, 342, 321, 39, 6, AREA_RIGHT},
    /* 170 */ {77, 339, 342, 346, 39, 6, AREA_RIGHT},
    /* 171 */ {77, 364, 342, 371, 39, 6, AREA_RIGHT},
    /* 172 */ {176, 214, 642, 227, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 173 */ {176, 238, 398, 251, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 174 */ {176, 265, 398, 278, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 175 */ {176, 292, 398, 305, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 176 */ {405, 238, 552, 251, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 177 */ {405, 265, 552, 278, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 178 */ {405, 292, 552, 305, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 179 */ {562, 238, 642, 251, AREA_BG_SAVED, 0, AREA_RIGHT},
    /* 180 */ {562, 265, 642, 278, AREA_BG_SAVED, 0, AREA_RIGHT},
    /* 181 */ {562, 292, 642, 305, AREA_BG_SAVED, 0, AREA_RIGHT},
    /* 182 */ {176, 319, 642, 332, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 183 */ {169, 180, 377, 195, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 184 */ {169, 217, 377, 232, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 185 */ {169, 254, 377, 269, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 186 */ {169, 291, 377, 306, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 187 */ {169, 328, 377, 343, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 188 */ {391, 180, 420, 195, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 189 */ {391, 217, 420, 232, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 190 */ {391, 254, 420, 269, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 191 */ {391, 291, 420, 306, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 192 */ {391, 328, 420, 343, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 193 */ {435, 180, 653, 195, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 194 */ {435, 217, 653, 232, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 195 */ {435, 254, 653, 269, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 196 */ {435, 291, 653, 306, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 197 */ {435, 328, 653, 343, AREA_BG_SAVED, 0, AREA_LEFT},
    // 198-202: the new-equipment screen's help line and card names, a whole text line tall.
    /* 198 */ {145, 84, 295, 97, 65, 9, AREA_CENTRED},
    /* 199 */ {318, 140, 432, 153, 65, 9, AREA_CENTRED},
    /* 200 */ {318, 219, 432, 232, 65, 9, AREA_CENTRED},
    /* 201 */ {318, 298, 432, 311, 65, 9, AREA_CENTRED},
    /* 202 */ {318, 377, 432, 390, 65, 9, AREA_CENTRED},
    /* 203 */ {86, 2, 712, 20, 67, 10, AREA_CENTRED},
    /* 204 */ {54, 61, 307, 68, 67, 10, AREA_LEFT},
    /* 205 */ {54, 75, 307, 82, 67, 10, AREA_LEFT},
    /* 206 */ {54, 89, 307, 96, 67, 10, AREA_LEFT},
    /* 207 */ {54, 103, 307, 110, 67, 10, AREA_LEFT},
    /* 208 */ {54, 117, 307, 124, 67, 10, AREA_LEFT},
    /* 209 */ {54, 131, 307, 138, 67, 10, AREA_LEFT},
    /* 210 */ {54, 143, 307, 150, 67, 10, AREA_LEFT},
    /* 211 */ {54, 173, 307, 180, 67, 10, AREA_LEFT},
    /* 212 */ {54, 187, 307, 194, 67, 10, AREA_LEFT},
    /* 213 */ {54, 201, 307, 208, 67, 10, AREA_LEFT},
    /* 214 */ {54, 215, 307, 222, 67, 10, AREA_LEFT},
    /* 215 */ {54, 229, 307, 236, 67, 10, AREA_LEFT},
    /* 216 */ {54, 243, 307, 250, 67, 10, AREA_LEFT},
    /* 217 */ {54, 257, 307, 264, 67, 10, AREA_LEFT},
    /* 218 */ {54, 271, 307, 278, 67, 10, AREA_LEFT},
    /* 219 */ {54, 285, 307, 292, 67, 10, AREA_LEFT},
    /* 220 */ {54, 299, 307, 306, 67, 10, AREA_LEFT},
    /* 221 */ {54, 313, 307, 320, 67, 10, AREA_LEFT},
    /* 222 */ {54, 327, 307, 334, 67, 10, AREA_LEFT},
    /* 223 */ {54, 341, 307, 348, 67, 10, AREA_LEFT},
    /* 224 */ {54, 355, 307, 362, 67, 10, AREA_LEFT},
    /* 225 */ {71, 367, 307, 374, 67, 10, AREA_LEFT},
    /* 226 */ {54, 381, 307, 388, 67, 10, AREA_LEFT},
    /* 227 */ {54, 395, 307, 402, 67, 10, AREA_LEFT},
    /* 228 */ {54, 409, 307, 416, 67, 10, AREA_LEFT},
    /* 229 */ {54, 423, 307, 430, 67, 10, AREA_LEFT},
    /* 230 */ {54, 437, 307, 444, 67, 10, AREA_LEFT},
    /* 231 */ {434, 61, 712, 68, 67, 10, AREA_LEFT},
    /* 232 */ {434, 75, 712, 82, 67, 10, AREA_LEFT},
    /* 233 */ {434, 89, 712, 96, 67, 10, AREA_LEFT},
    /* 234 */ {434, 103, 712, 110, 67, 10, AREA_LEFT},
    /* 235 */ {434, 117, 712, 124, 67, 10, AREA_LEFT},
    /* 236 */ {434, 131, 712, 138, 67, 10, AREA_LEFT},
    /* 237 */ {434, 145, 712, 152, 67, 10, AREA_LEFT},
    /* 238 */ {434, 159, 712, 166, 67, 10, AREA_LEFT},
    /* 239 */ {434, 173, 712, 180, 67, 10, AREA_LEFT},
    /* 240 */ {434, 201, 712, 208, 67, 10, AREA_LEFT},
    /* 241 */ {434, 215, 712, 222, 67, 10, AREA_LEFT},
    /* 242 */ {434, 229, 712, 236, 67, 10, AREA_LEFT},
    /* 243 */ {434, 244, 712, 251, 67, 10, AREA_LEFT},
    /* 244 */ {434, 259, 712, 266, 67, 10, AREA_LEFT},
    /* 245 */ {248, 114, 289, 127, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 246 */ {479, 73, 522, 86, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 247 */ {479, 90, 522, 103, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 248 */ {492, 135, 514, 148, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 249 */ {492, 437, 514, 451, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 250 */ {492, 437, 514, 448, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 251 */ {274, 182, 290, 196, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 252 */ {274, 250, 290, 264, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 253 */ {274, 318, 290, 332, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 254 */ {274, 386, 290, 400, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 255 */ {274, 454, 290, 468, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 256 */ {514, 76, 577, 88, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 257 */ {514, 93, 577, 105, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 258 */ {289, 128, 514, 168, AREA_BG_SAVED, 0, AREA_WRAPPED},
    /* 259 */ {215, 207, 366, 226, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 260 */ {215, 242, 366, 261, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 261 */ {426, 207, 577, 226, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 262 */ {426, 242, 577, 261, AREA_BG_SAVED, 0, AREA_CENTRED},
    /* 263 */ {0, 0, 1, 1, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 264 */ {0, 0, 1, 1, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 265 */ {0, 0, 1, 1, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 266 */ {0, 0, 1, 1, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 267 */ {0, 0, 1, 1, AREA_BG_SAVED, 0, AREA_LEFT},
    /* 268 */ {0, 0, 1, 1, AREA_BG_MAP, 0, AREA_CENTRED},
    /* 269 */ {224, 211, 561, 310, 260, 15, AREA_WRAPPED},
    /* 270 */ {400, 119, 750, 500, 185, 12, AREA_WRAPPED},
};

// Where the background frame of a shape area lies: its table, the GUI id of the table's
// frame 0 and the frame's screen position. Positions of -1 mean the area's own corner.
struct TextAreaGroup {
  // Null stands for a group without a background shape; DrawTextAreaShape then leaves the pixels
  // as they are.
  ShapeTable* table;
  // Areas store GUI ids, but DrawShape takes a frame number within the table, so this id is
  // subtracted. Area 157 has id 39 in group 6, whose first id is 35, and so uses frame 4.
  int firstId;
  s16 x, y;
};

// Looks up where a shape background comes from; group is the area's colour field and shapeId its
// background field. The position must match the place where the screen itself draws the frame,
// because the area is patched with the piece of the frame that falls on it. Group 15, for example,
// gives frame 0 of gGameFuncShapes at 194, 184, which is just how DrawTextDialogField draws it;
// move one without the other and the patch shows a shifted piece.
static TextAreaGroup GetTextAreaGroup(int group, int shapeId)
{
  switch (group) {
    case 1:
      // In group 1 the position depends on the shape as well: id 0 is taken as lying at the
      // screen's origin, id 3 at 318, 37, and other ids start at the area's own corner.
      if (shapeId == 0)
        return {&gPurchaseShapes, 0, 0, 0};
      if (shapeId == 3)
        return {&gPurchaseShapes, 0, 318, 37};
      return {&gPurchaseShapes, 0, -1, -1};
    case 2: return {&gDossierShapes, 11, 0, 0};
    case 3: return {&gPurchaseShapes, 0, 105, 38};
    case 5: return {&gLoadSaveShapes, 14, 194, 78};
    // Id 38 is frame 3 and lies at 272, 199; the other ids, such as 36 (frame 1) and 39 (frame 4),
    // count from the screen's origin. The type is spelled out because a bare braced list cannot
    // stand in a conditional expression.
    case 6: return shapeId == 38 ? TextAreaGroup{&gEscenShapes, 35, 272, 199} : TextAreaGroup{&gEscenShapes, 35, 0, 0};
    case 7: return {&gBriefShapes, 25, 134, 193};
    case 8: return {&gCareerShapes, 64, 120, 170};
    case 9: return {&gNewEquipShapes, 65, 111, 64};
    case 10:
    case 12: return {&gStartShapes, 185, 0, 0};
    case 11: return {&gMplayShapes, 142, -1, -1};
    // Groups 13, 14 and 16 share one table and first id and differ in position alone, so the group
    // number in the row must fit the place where the frame stands. Groups 17 to 19 do the same for
    // gPurchaseShapes.
    case 13: return {&gAirShapes, 248, 218, 44};
    case 14: return {&gAirShapes, 248, 264, 48};
    case 15: return {&gGameFuncShapes, 260, 194, 184};
    case 16: return {&gAirShapes, 248, 231, 46};
    case 17: return {&gPurchaseShapes, 0, 18, 40};
    case 18: return {&gPurchaseShapes, 0, 103, 40};
    case 19: return {&gPurchaseShapes, 0, 620, 40};
    default: return {nullptr, 0, 0, 0};   // group 4 and unknown groups draw nothing
  }
}

// Copies the area from a full-size source (map picture or saved screen) and marks it.
static void CopyTextAreaFrom(plat::Surface* source, int sourceX, int sourceY, const TextArea& a)
{
  // Without a source nothing is copied or marked dirty, and PrintInArea then draws the new text
  // over the pixels already there.
  if (source == nullptr)
    return;
  // Area corners are inclusive here and plat::Rect ends are exclusive, hence the + 1. Area 11 runs
  // from 127, 126 to 259, 141 and becomes 127, 126, 260, 142, which is 133 by 16 pixels; without
  // it the last column and row would keep old text.
  const plat::Rect dest{a.x1, a.y1, a.x2 + 1, a.y2 + 1};
  // Built to the same size as dest, so the copy is one to one. For area 8, 315 pixels wide, a
  // sourceX of 510 gives the columns from 510 up to but not including 825.
  const plat::Rect from{sourceX, sourceY, sourceX + a.x2 - a.x1 + 1, sourceY + a.y2 - a.y1 + 1};
  BlitToBackBuffer(source, &from, &dest, 0);
  AddDirtyRect(a.x1, a.y1, a.x2, a.y2);
}

// Restores a shape area by drawing the frame again with the area itself as the context, where
// positions count from the area's corner and not from the screen's.
static void DrawTextAreaShape(const TextArea& a)
{
  const TextAreaGroup group = GetTextAreaGroup(a.colour, a.background);
  if (group.table == nullptr)
    return;
  // Area 269 starts at 224, 211 and its frame at 194, 184, so the frame is drawn at -30, -27
  // within the area and the pixels behind the text line up with the frame on the screen. A
  // position taken from the area's own corner gives 0, 0.
  const int frameX = group.x < 0 ? a.x1 : group.x, frameY = group.y < 0 ? a.y1 : group.y;
  const DrawContext area{a.x1, a.y1, a.x2, a.y2, gBackSurface};
  // DrawShape refuses a frame outside its table: such an area is not cleared.
  DrawShape(&area, group.table, a.background - group.firstId, frameX - a.x1, frameY - a.y1);
}

// Puts back what lies behind area n without printing anything. The rectangle is read at the time
// of the call, so a screen that moves an area has to clear it before the move, or the old text
// stays at the old place until something else paints over it.
void ClearTextArea(int n)
{
  // The lock has to be recursive: PrintInArea already holds it when it calls this, and FillRect16
  // takes it once more below.
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  // The cast turns a negative n into a huge number, so one comparison rejects both ends: -1
  // becomes 4294967295. While gRedrawScreen is set nothing is restored, but PrintInArea still
  // prints its text.
  if (static_cast<unsigned>(n) >= MAX_TEXT_AREAS || gRedrawScreen)
    return;
  const TextArea& a = gTextAreas[n];
  switch (a.background) {
    // Here the colour field is an index into the text palette; the rows with a fill use 7, which
    // is black. FillRect16 also marks the rectangle as dirty.
    case AREA_BG_FILL: FillRect16(a.x1, a.y1, a.x2, a.y2, GetTextColor16(a.colour)); break;
    // The map picture scrolls under the view, so the screen position is turned into a map
    // position: subtract the view's corner, add the scroll. With gScrollX 500 and gViewLeft 10,
    // area 8 at x 20 reads from column 510.
    case AREA_BG_MAP: CopyTextAreaFrom(gMapSurface, gScrollX + a.x1 - gViewLeft, gScrollY + a.y1 - gViewTop, a); break;
    // The saved screen is read at the area's own coordinates, so it must hold the screen in the
    // same layout. Whatever it contains at this moment comes back, including text saved along with
    // it.
    case AREA_BG_SAVED: CopyTextAreaFrom(gBackgroundSurface, a.x1, a.y1, a); break;
    default:
      // Shape ids start at 0; a negative value other than the named ones is ignored and leaves the
      // area as it is.
      if (a.background >= 0)
        DrawTextAreaShape(a);
      break;
  }
}

// The area's text in the remembered colour over its black shadow.
static void PrintTextAreaText(const TextArea& a, const char* text, const TextRgb& colour)
{
  // Wrapping is tested as a bit, the other alignments by the value of the low three bits. The
  // shadow's context is the area moved by one pixel right and down; it has the same width, so both
  // passes break the lines at the same words.
  if (a.mode & AREA_WRAPPED) {
    const DrawContext shadow{a.x1 + 1, a.y1 + 1, a.x2 + 1, a.y2 + 1, gBackSurface};
    const DrawContext area{a.x1, a.y1, a.x2, a.y2, gBackSurface};
    // Drawing reads the global gTextColor, so the shadow needs it changed for a moment. Index 7 is
    // black, and the shadow goes first because the text has to cover it where the two overlap.
    SetTextColorIndex(7);
    DrawTextWithCursor(0, text, &shadow, 0);
    // The caller's colour comes back before the text is drawn and stays set afterwards, so later
    // prints are not left with black.
    gTextColor = colour;
    DrawTextWithCursor(0, text, &area, 0);
    return;
  }
  // The one-line modes work out a start column and then print left-aligned in the whole screen's
  // context; only wrapped areas break lines at the area's own width. In area 2, from 86 to 712, a
  // text 100 pixels wide starts at 86 + 313 - 50 = 349 when centred; in area 3, which ends at 712,
  // it starts at 712 - 100 = 612.
  int x = a.x1;
  if ((a.mode & 7) == AREA_CENTRED)
    x = a.x1 + (a.x2 - a.x1) / 2 - MeasureTextWidth(text) / 2;
  else if ((a.mode & 7) == AREA_RIGHT)
    x = a.x2 - MeasureTextWidth(text);
  SetTextColorIndex(7);
  PrintInContext(x + 1, a.y1 + 1, text, &gScreenContext, plat::TEXT_LEFT);
  gTextColor = colour;
  PrintInContext(x, a.y1, text, &gScreenContext, plat::TEXT_LEFT);
}

// Formats a text and shows it in area n in place of the old one, in the colour that is set when
// the call is made. gTextColor is the same on return as on entry, but gTextBuffer then holds the
// new text, unless format was null.
void PrintInArea(int n, const char* format, ...)
{
  // Held from before the formatting to the end of the drawing, since gTextBuffer and gTextColor
  // are shared with the other print functions, which take the same lock.
  std::lock_guard<std::recursive_mutex> hold(gDrawLock);
  // 1. The colour to come back to, and the text.
  const TextRgb colour = gTextColor;
  if (format == nullptr)
    return;
  va_list args;
  va_start(args, format);
  // A text too long for the buffer is cut and stays terminated. An argument must not point into
  // gTextBuffer, as vsnprintf does not allow source and target to overlap; PrintBlinkingCursor
  // passes gCaretText instead.
  vsnprintf(gTextBuffer, sizeof gTextBuffer, format, args);
  va_end(args);
  // 2. Only real areas with a rectangle on the screen.
  if (static_cast<unsigned>(n) >= MAX_TEXT_AREAS)
    return;
  const TextArea& a = gTextAreas[n];
  // A negative corner switches an area off for printing: it is neither cleared nor written. The
  // test comes after the formatting, so gTextBuffer has changed even then, as it has for an n out
  // of range.
  if (a.x1 < 0 || a.y1 < 0 || a.x2 < 0 || a.y2 < 0)
    return;
  // 3. The old text goes, 4. the new one comes.
  ClearTextArea(n);
  PrintTextAreaText(a, gTextBuffer, colour);
}
