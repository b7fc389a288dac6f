#pragma once

#include "core/janelas/Crud_Padrao.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The screen registry: the windows (and their buttons) that the menu search lists by caption. Left, the windows
// that exist now; right, the rows of Componentes.
class TfrmComponentes : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Leituras> m_faces;

public:
    explicit TfrmComponentes(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmComponentes() override;

    QLineEdit *edtNumOrdem;
    QLineEdit *edtNomeComponente;
    QLineEdit *edtFormClasse;
    QLineEdit *edtDescComponente;
    QLineEdit *edtProxComp;
    QLineEdit *edtNomeComp;
    QToolButton *btnConsulta;
    QRadioButton *rbOrdemCodigo;
    QRadioButton *rbOrdemAlfabetica;
    QButtonGroup *rgOrdem;
    QToolButton *btnOrdem;
    QToolButton *btnExpande;
    QTreeWidget *tvComponentes;
    QTreeWidget *tvCategoria;
    QLabel *lblTotalForms;
    QLabel *lblTotalCadastrados;
    QTreeWidgetItem *Item1 = nullptr;
    QTreeWidgetItem *Item2 = nullptr;
    bool verdade = true;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnConsultaClick();
    void btnOrdemClick();
    void btnExpandeClick();
    void tvComponentesClick();
    void tvCategoriaClick();

    static bool possuiForm(const QString &className);
    void recarregaTreeView();
    void buscaComponente();
    void Habilita() override;
    void Desabilita() override;

    // The order number as typed: the mask's blanks read as blanks ("   .  " when untouched).
    QString numeroOrdem() const;
    int ordem() const; // 0 "Ordem código", 1 "Ordem alfabética"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void montaArvoreJanelas();
    bool incluir();
    bool alterar();
};
