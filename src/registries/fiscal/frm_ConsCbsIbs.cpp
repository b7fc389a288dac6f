#include "registries/fiscal/frm_ConsCbsIbs.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmConsCbsIbs::TfrmConsCbsIbs(QWidget *parent) : TPerfilCbsIbsBase(QStringLiteral("Erro, ConsCbsIbs"), parent)
{
    setObjectName(QStringLiteral("frmConsCbsIbs"));
    for (QToolButton *b : {btnNovo, btnEditar, btnDeletar, btnSalvar, btnDesfaz})
        b->hide();
    for (QWidget *l : std::initializer_list<QWidget *>{lbl10, lbl11, lbl12, lbl13, lbl14})
        l->hide();
}

std::optional<PerfilCbsIbsConsultado> TfrmConsCbsIbs::escolhida() const
{
    if (edtId->text().trimmed().isEmpty())
        return std::nullopt;
    return PerfilCbsIbsConsultado{edtId->text(),     edtCst->text(),   edtClass->text(),  edtPerCbs->text(),
                                  edtRedCbs->text(), edtPerIs->text(), edtPerSuf->text(), edtIbsMun->text()};
}

TfrmConsCbsIbs::~TfrmConsCbsIbs() = default;
