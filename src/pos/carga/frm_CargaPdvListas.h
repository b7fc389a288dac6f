/*
 * Declares one window base that is told its carga::Lista by the constructor, and three subclasses
 * that differ only in the value they pass. The subclasses add no members or overrides, so a change
 * to the base reaches all three windows, and a difference between them has to be driven by
 * m_lista.
 */
#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Relogio.h"
#include "pos/carga/CargaListas.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The three twin windows that send one store's operators, tenders or routine levels to its terminals.
class TfrmCargaPdvLista : public TFormBase
{
    Q_OBJECT
public:
    TfrmCargaPdvLista(carga::Lista lista, QWidget *parent, const janelas::Com<janelas::Cifra> &m);

    QComboBox *cb_Lojas;
    QLineEdit *edt_Gravacao; // shows the read folder once read
    QPushButton *ColorButton1;
    QPushButton *Btc3;

    // Kept as a replaceable function, so a caller can put a fixed clock in its place.
    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void FormClose();
    void ColorButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    carga::Lista m_lista;
    // Const, so it is set in the constructor's initialiser list and cannot be assigned afterwards.
    const janelas::Com<janelas::Cifra> m_faces;
};

class TfrmCarga_PDV_Operadores : public TfrmCargaPdvLista
{
    Q_OBJECT
public:
    explicit TfrmCarga_PDV_Operadores(QWidget *parent, const janelas::Com<janelas::Cifra> &m)
        : TfrmCargaPdvLista(carga::Lista::Operadores, parent, m)
    {
    }
};

class TfrmCarga_PDV_Finalizadoras : public TfrmCargaPdvLista
{
    Q_OBJECT
public:
    explicit TfrmCarga_PDV_Finalizadoras(QWidget *parent, const janelas::Com<janelas::Cifra> &m)
        : TfrmCargaPdvLista(carga::Lista::Finalizadoras, parent, m)
    {
    }
};

class TfrmCarga_PDV_Configuracoes : public TfrmCargaPdvLista
{
    Q_OBJECT
public:
    explicit TfrmCarga_PDV_Configuracoes(QWidget *parent, const janelas::Com<janelas::Cifra> &m)
        : TfrmCargaPdvLista(carga::Lista::Configuracoes, parent, m)
    {
    }
};
