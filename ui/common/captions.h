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
inline constexpr char kLoadsCaption[] = "由荷载确定宽度…";

// What screen readers say of the controls beyond their captions. A box is
// described by its caption (which names the range and whether width or
// height) and its unit after this lead.
inline constexpr char kCommand1Description[] = "按输入的数值计算，在结果列表中逐个条基宽度列出配筋";
inline constexpr char kCommand3Description[] = "立即关闭程序，输入不保存";
inline constexpr char kCheck1Description[] = "勾选后，计算时先选择文件，再把结果写入该文本文件";
inline constexpr char kListName[] = "计算结果";
inline constexpr char kListDescription[] =
    "每行一个条基宽度：L 条基宽度(mm)，I、II 为 I 级、II 级钢筋面积(mm²/m)，Ho 有效高度(mm)，"
    "ASI、ASII 为 I 级、II 级钢筋的三种配筋(直径@间距，mm)；Ctrl+C 复制各行";

// The detailing checks' settings in the list's context menu.
inline constexpr char kCheckRulesCaption[] = "构造检查规则";
inline constexpr char kBlindingLayerCaption[] = "有垫层";
// The design to today's codes' settings menu (its tab's caption is the
// design record's).
inline constexpr char kCurrentDesignSettingsCaption[] = "现行规范设计设置";
inline constexpr char kWarningTitle[] = "Tavrel";

}  // namespace tavrel::ui
