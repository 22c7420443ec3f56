// Pictures that the windows name by their role. The button bitmaps are
// named by their numbers where the windows use them (101 to 136 normal with
// the lit picture at id + 36; from 173 on, odd normal and the next even lit);
// every picture is drawn from bitmaps.tsv.
#pragma once

#define IDI_BRINDOLL              1     // program and tray icon
#define IDC_HANDPOINTER           2     // pointer 99 of the picture buttons

#define IDB_MAIN_BACKGROUND       1001  // frmmainwindow, 702 x 452
#define IDB_TOOL_BACKGROUND       1002  // shared by the tool windows, 450 x 400
#define IDB_SCAN_BACKGROUND       1003  // frmscan, 450 x 400
#define IDB_BACKUP_BACKGROUND     1004  // frmrestorebackup, 450 x 401
#define IDB_HISTORY_BACKGROUND    1005  // frmfilesdelete, 602 x 401
#define IDB_ONECLICK_BACKGROUND   1006  // frmkelmar, 450 x 400
#define IDB_CLOSE                 1011  // the windows' close image, 19 x 19
#define IDB_MINIMIZE              1012  // the main window's minimise image, 19 x 19
#define IDB_ABOUT_CLOSE           1013  // the about window's close image, 25 x 23
#define IDB_LOGO                  1014  // imglogo, 171 x 221
#define IDB_SLOWGUN               1015  // the main window's banner, 349 x 84
#define IDB_LIST_CLOSE            1016  // frmkelmar.imgclose, 91 x 27
#define IDB_PROCESS_ICON          1017  // process rows of the process list, 16 x 16
