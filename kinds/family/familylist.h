#pragma once

// Every family, one line each: X(folder under kinds/, its actions' registration, its editors'
// registration); both functions are defined in the family's folder. The actions' registry
// (families(), headless) is made from the second column, the editors' (kindEditors(), GUI) from
// the third.
#define VELLORIN_FAMILIES(X)                                                                       \
    X(network, addNetworkFamily, addNetworkEditors)                                                \
    X(power, addPowerFamily, addPowerEditors)                                                      \
    X(values, addValuesFamily, addValuesEditors)                                                   \
    X(keys, addKeysFamily, addKeysEditors)                                                         \
    X(open, addOpenFamily, addOpenEditors)                                                         \
    X(process, addProcessFamily, addProcessEditors)                                                \
    X(files, addFilesFamily, addFilesEditors)                                                      \
    X(message, addMessageFamily, addMessageEditors)                                                \
    X(mouse, addMouseFamily, addMouseEditors)                                                      \
    X(procwindow, addProcWindowFamily, addProcWindowEditors)                                       \
    X(recyclebin, addRecycleBinFamily, addRecycleBinEditors)                                       \
    X(speech, addSpeechFamily, addSpeechEditors)                                                   \
    X(screenshot, addScreenshotFamily, addScreenshotEditors)                                       \
    X(service, addServiceFamily, addServiceEditors)                                                \
    X(mail, addMailFamily, addMailEditors)
