// Resource and control ids of lomarin.
#pragma once

// Numbers by which the code finds its dialogs, text, pictures and controls in the resources; both
// sides must use the same ones.
#define IDD_ABOUTBOX      100
#define IDS_ABOUTBOX      101
#define IDD_LOMARIN       102
#define IDR_MAINFRAME     128
#define IDB_BACKGROUND    129
#define IDB_DELETE        130
#define IDB_CANCEL        131
#define IDC_HANDCURSOR          132

#define IDC_PROFILES      1000
#define IDC_DELETEPROFILE 1002
#define IDC_CANCELBUTTON  1004

// The low four bits are clear, as OnSysCommand masks them off before comparing.
#define IDM_ABOUTBOX      0x0010

#ifndef IDC_STATIC
#define IDC_STATIC        (-1)
#endif
