// The window's fixed texts: title, captions, initial texts of the boxes,
// list headers and the status bar's welcome line. They stand here once,
// exactly as the program shows them.
#pragma once

#include <array>

namespace tavrel::ui {

inline constexpr char kTitle[] = "Tavrel";

inline constexpr char kLabel1Caption[] = "基底净反力(KN/M*M)";
inline constexpr char kLabel2Caption[] = "砌体宽度(mm)";
inline constexpr char kLabel3Caption[] = "宽度内条基高度";
inline constexpr char kLabel4Caption[] = "保护层";
inline constexpr char kCheck1Caption[] = "结果存盘";
inline constexpr char kCommand1Caption[] = "计算";
inline constexpr char kCommand3Caption[] = "退出";

// The results list's column widths; its headers and column order are the
// core's (kResultListHeaders), shared with the batch tool's list.
inline constexpr int kListColumns = 10;
inline constexpr std::array<int, kListColumns> kListColumnTwips = {500, 550, 550, 500, 900,
                                                                   900, 900, 900, 900, 900};

inline constexpr char kWelcome[] = "欢迎访问[Morlenda]";
// A placeholder until the program has a site of its own.
inline constexpr char kSiteAddress[] = "http://www.example.org/";

inline constexpr char kCopyCaption[] = "复制";
inline constexpr char kWarningTitle[] = "Tavrel";

}  // namespace tavrel::ui
