#pragma once

#include "core/janelas/Crud_Padrao.h"

#include <QList>

class QLineEdit;

// The one Contas_500 row: for each of nineteen kinds of item the analytic account, the referenced standard account
// and the level. Only "Alterar", "Gravar" and "Desfazer" act; the row is never inserted nor deleted here.
class TfrmSPED : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmSPED(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmSPED() override;

    static const QString Titulo;

    struct Tipo
    {
        QLineEdit *conta;  // account
        QLineEdit *padrao; // standard account
        QLineEdit *nivel;  // level
    };
    // The nineteen kinds in the table's order (the first eleven on the left).
    QList<Tipo> tipos;
    // All 57 fields in the order of the table's columns.
    QList<QLineEdit *> campos() const;
    QLineEdit *campo(const QString &nome) const;

    // A window the profile refuses is closed.
    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Transfere() override;
    void Habilita() override;
    void Desabilita() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Alteracoes> m_faces;
    AntesAlteracao m_antes; // the accounts row as "Alterar" found it, until the alteration ends
};
