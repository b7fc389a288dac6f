#pragma once

#include "platform/sys/Money.h"

#include <QString>

// The day check of one terminal: the coupons of a business date counted in the four records the terminal keeps of
// it (event log, cash events, coupon file, NFC-e XML files). Each window that checks a day holds its own counters.
namespace fechamento
{
struct ConfereDia
{
    int pLg_Cp_Qt = 0;  // closed sales of the event log whose NFC-e status is "CT" or "OK"
    Money pLg_Cp_Tot;   // closed-sale values of the event log less the cancelled ones
    int pFl_Cp_Qt = 0;  // sale events with a coupon number in the cash-event file
    Money pFl_Cp_Tot;   // their values, plus or minus the cancellation events
    int pCp_Cp_Qt = 0;  // coupon headers of the coupon file
    Money pCp_Cp_tot;   // totals of the active headers
    int pXML_Cp_Qt = 0; // authorised or contingency NFC-e files of the terminal
    Money pXML_Cp_tot;  // their vNF values
    int pXML_Cp_CAN = 0; // cancellation files of the terminal
    Money pXML_Vl_CAN;   // vNF of the notes that have a cancellation file

    // Reads the event log, the cash-event file and the coupon file of folder gravacao + wData for terminal wPDV
    // ("nnn"). A missing or unreadable file leaves its counters at zero.
    void ConfereArquivos(const QString &gravacao, const QString &wData, const QString &wPDV);
    // The NFC-e files of terminal cPDV in the date folder: superseded files of one note deleted, the rest counted.
    bool Le_XMLs(const QString &pasta, const QString &cPDV);

    // The NFC-e net value: authorised less cancelled, never below zero.
    Money liquidoNfce() const;
};
} // namespace fechamento
