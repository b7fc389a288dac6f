#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TFormBase;

namespace catalog
{
// The two statistics of a product in a store, recalculated for the whole store over a period the user types:
// average daily sales and ABC classes. The per-store window and the single-store view share it; each hands over
// its controls, its product and its store.
class RecalculoVendas
{
public:
    struct Controles
    {
        QPushButton *btc_VendaMedia = nullptr;
        QLineEdit *edt_IniAbc = nullptr; // period of the average
        QLineEdit *edt_FimAbc = nullptr;
        QLineEdit *edt_VendaMedia = nullptr;
        QPushButton *btc_Abc = nullptr;
        QLineEdit *edt_AbcIni = nullptr; // period of the ABC
        QLineEdit *edt_AbcFim = nullptr;
        QLineEdit *edt_Abc = nullptr;
        QWidget *espera = nullptr;      // the wait picture
        QWidget *focoAposNao = nullptr; // focused after a "no" to the question; nullptr: the focus stays
    };

    RecalculoVendas(TFormBase *janela, const Controles &c, std::function<qint64()> produto,
                    std::function<QString()> loja);

    void btc_VendaMediaClick();
    void btc_AbcClick();
    // Key press in a period box: Data2 for both boxes of the average and the start of the ABC, Data3 for the end
    // of the ABC. Only Enter reads the date.
    void Data2(QObject *Sender, QChar &Key);
    void Data3(QObject *Sender, QChar &Key);

    // Days of a period, both ends included.
    static int dias(const QDate &inicio, const QDate &fim);

private:
    void preparaPeriodo(QPushButton *botao, QLineEdit *inicio, QLineEdit *fim);
    void leData(QLineEdit *box, QLineEdit *fimDoPeriodo);
    void vendaMedia(const QDate &inicio, const QDate &fim);
    void abc(const QDate &inicio, const QDate &fim);
    void espera(bool mostra);
    void falhaLeitura();

    TFormBase *m_janela;
    Controles m_c;
    std::function<qint64()> m_produto;
    std::function<QString()> m_loja;
};
} // namespace catalog
