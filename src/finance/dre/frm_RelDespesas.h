#pragma once

#include "core/janelas/Relatorio.h"

#include <QWidget>

namespace db
{
class DbQuery;
}

// Prints the whole expense chart ("TfrmRelDespesas") or the whole revenue chart ("TfrmRelReceitas"), two windows
// given their `Listagem`: every category with its four accounts, in code order, through the chart's listing
// template.
class TfrmRelDespesas : public janelas::JanelaRelatorio<QWidget>
{
    Q_OBJECT
public:
    // What tells the two listings apart.
    struct Listagem
    {
        QString registro; // the name the window is registered and found open under
        QString nome, titulo;
        // the rows' statement
        void (*prepara)(db::DbQuery &q, int limite);
        QString modelo;    // template in Relatorios
        QString relatorio; // "RT029"
        QString descricao; // "Despesas / Listagem – RelDespesasListagem.fr3"
        QString local;     // error-log tag
    };

    static const Listagem Despesas;
    static const Listagem Receitas;

    TfrmRelDespesas(QWidget *parent, const janelas::MeiosRelatorio &m, const Listagem &listagem);
    ~TfrmRelDespesas() override;

    QString pLoja;

    void FormShow();
    void cmbLojasChange();
    void btnImprimeClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    void setupUi();
    void Mensagem(const QString &texto);
    Listagem m_listagem;
    bool m_mostrada = false;
};
