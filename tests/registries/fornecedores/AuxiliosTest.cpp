#include "core/FormRegistry.h"
#include "platform/sys/Money.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/enderecos/ComServicosWeb.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/fornecedores/ValesComprador.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
const QString NaoRegistrado = QStringLiteral("Classe / Form não Registrado !");

// The agreement look-up: it answers one agreement.
class ConvenioFalso : public QDialog, public consulta::Devolve<consulta::Codigo>
{
public:
    using QDialog::QDialog;
    std::optional<consulta::Codigo> escolhida() const override
    {
        return consulta::Codigo{QStringLiteral("12"), QStringLiteral("FARMACIA POPULAR")};
    }
};

// The voucher statement: it keeps the buyer it was handed and answers a debt of its own.
class ValesFalso : public QDialog, public fornecedores::IValesComprador
{
public:
    using QDialog::QDialog;
    void defineComprador(const fornecedores::CompradorVales &c) override { recebido = c; }
    std::optional<fornecedores::DividaComprador> escolhida() const override
    {
        return fornecedores::DividaComprador{Money::fromString("1234.5").value(), Money::fromString("265.5").value()};
    }
    static inline fornecedores::CompradorVales recebido;
};

// The entry aids of the partner registry, with the web look-ups answered by a local stand-in.
class Auxilios : public ComServicosWeb
{
protected:
    void SetUp() override
    {
        ComServicosWeb::SetUp();
        w = new TfrmFornecCli(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        for (const char *classe : {"TfrmConveniosCons", "TfrmConsVale"})
            forms::unregisterClass(QString::fromLatin1(classe));
        ComServicosWeb::TearDown();
    }
    // A stand-in for a window of another area, registered under its class name.
    template <class Falsa> static void registraFalsa(const char *classe)
    {
        forms::registerClass(QString::fromLatin1(classe), [](QWidget *dono, const janelas::Meios &) { return new Falsa(dono); });
    }

    QPointer<TfrmFornecCli> w;
};

TEST_F(Auxilios, TheExpensePickFillsSixFields)
{
    exec("INSERT INTO despesas VALUES ('01.00.00', 'ADMINISTRATIVAS', '', '', '', ''),"
         "('01.01.00', 'PESSOAL', '', '', '', ''), ('01.01.01', 'SALARIOS', '3.1.01', '2.1.01', '3.2.01', '1.1.01')");
    w->btnNovoClick();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *p = static_cast<TfrmConsDesp *>(d);
            testsupport::mostra(*p);
            p->tvCategoria->setCurrentItem(
                p->tvCategoria->findItems("01.01.01", Qt::MatchStartsWith | Qt::MatchRecursive).first());
            return 0;
        });
    w->btnDespesasClick();
    EXPECT_EQ((QStringList{w->edtDespesa->text(), w->edtNomeDespesa->text(), w->edtCredEfet->text(),
                           w->edtDebEfet->text(), w->edtCredAqui->text(), w->edtDebAqui->text()}),
              (QStringList{"01.01.01", "SALARIOS", "1.1.01", "3.2.01", "2.1.01", "3.1.01"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Auxilios, AgreementsByIdAndByTheLookUp)
{
    exec("INSERT INTO convenios (id_convenio, desc_conv) VALUES (7, 'SINDICATO DOS COMERCIARIOS')");
    w->btnNovoClick();
    w->edtConv2->setText("7");
    w->edtConvKeyPress(2);
    EXPECT_EQ(w->edtNomeConv2->text(), "SINDICATO DOS COMERCIARIOS");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w->edtConv1->setText("99");
    w->edtNomeConv1->setText("velho");
    w->edtConvKeyPress(1);
    EXPECT_EQ(dialogs.messages(), QStringList{"Convênio Não Cadastrado"});
    EXPECT_EQ(w->edtConv1->text() + w->edtNomeConv1->text(), "");

    // the look-up of another area: named, not yet registered
    dialogs.clear();
    w->btnConvenioClick();
    EXPECT_EQ(dialogs.messages(), QStringList{NaoRegistrado});

    registraFalsa<ConvenioFalso>("TfrmConveniosCons");
    const auto escolhe = [](QDialog *) { return 0; };
    dialogs.answerModal(escolhe);
    w->nConvenio = 0; // no agreement field used yet: the third one
    w->btnConvenioClick();
    EXPECT_EQ(w->edtConv3->text() + "|" + w->edtNomeConv3->text(), "12|FARMACIA POPULAR");
    dialogs.answerModal(escolhe);
    w->edtConvKeyUp(1);
    EXPECT_EQ(w->edtConv1->text() + "|" + w->edtNomeConv1->text(), "12|FARMACIA POPULAR");
}

TEST_F(Auxilios, TheVoucherStatementTakesAndGivesBackTheBalance)
{
    w->btnVales->click();
    EXPECT_EQ(dialogs.messages(), QStringList{NaoRegistrado});

    registraFalsa<ValesFalso>("TfrmConsVale");
    w->edtRazaoSocial->setText("JOSE DA SILVA");
    w->edtCnpjCpf->setText("529.982.247-25");
    w->edtLimite->setText("1.500,00");
    w->edtSaldo->setText("1.000,00");
    w->edtConsumido->setText("500,00");
    dialogs.answerModal([](QDialog *) { return 0; });
    w->btnValesClick();
    const fornecedores::CompradorVales &c = ValesFalso::recebido;
    EXPECT_EQ((QStringList{c.nome, c.cpf, c.textoLimite, c.textoSaldo, c.limite.toString(2), c.saldo.toString(2),
                           c.consumo.toString(2)}),
              (QStringList{"JOSE DA SILVA", "52998224725", "1.500,00", "1.000,00", "1500.00", "1000.00", "500.00"}));
    EXPECT_EQ(w->edtSaldo->text(), "1.234,50");
    EXPECT_EQ(w->edtConsumido->text(), "265,50");
}

TEST_F(Auxilios, ExportaCopiesTheCompanyIntoANewPartner)
{
    const auto consultaEExporta = [](QDialog *d)
    {
        auto *b = static_cast<TfrmBuscaCNPJ *>(d);
        // the registry hands its own CNPJ in
        EXPECT_EQ(QString(b->EditCNPJ->text()).remove(QRegularExpression("\\D")), "11222333000181");
        b->ButBuscar->click();
        b->btnExporta->click();
        return 0;
    };
    // at rest nothing is copied
    w->edtCnpjCpf->setText("11222333000181");
    dialogs.answerModal(consultaEExporta);
    w->btnBuscaCNPJClick();
    EXPECT_EQ(w->edtRazaoSocial->text(), "");

    w->btnNovoClick();
    w->edtCnpjCpf->setText("11222333000181");
    dialogs.answerModal(consultaEExporta);
    w->btnBuscaCNPJClick();
    EXPECT_EQ((QStringList{w->edtCnpjCpf->text(), w->edtRazaoSocial->text(), w->edtFantasia->text(),
                           w->edtEmail->text(), w->edtEndereco->text(), w->edtNumero->text(),
                           w->edtComplemento->text(), w->edtBairro->text(), w->edtCidade->text(),
                           w->edtEstado->text(), w->cmbUF->currentText(), w->edtCep->text(), w->edtTelefones->text(),
                           w->edtNomeEstado->text()}),
              (QStringList{"11.222.333/0001-81", "MERCEARIA SAO JORGE LTDA", "SAO JORGE", "ana@exemplo.com.br",
                           "RUA DAS FLORES", "120", "LOJA 2", "CENTRO", "SAO PAULO", "SP", "SP", "01001000",
                           "(11) 3333-4444", "São Paulo"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();

    // "Cancela" copies nothing
    w->edtRazaoSocial->clear();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *b = static_cast<TfrmBuscaCNPJ *>(d);
            b->ButBuscar->click();
            b->btnCancela->click();
            return 0;
        });
    w->btnBuscaCNPJClick();
    EXPECT_EQ(w->edtRazaoSocial->text(), "");
}

TEST_F(Auxilios, ThePostalCodeIsImportedOnYesWithoutTouchingTheStateList)
{
    w->btnNovoClick();
    w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
    w->cmbUFChange();
    w->edtCep->setText("20040020");
    const auto busca = [](QDialog *d)
    {
        auto *b = static_cast<TfrmBuscaCEP *>(d);
        EXPECT_FALSE(b->avulsa());
        EXPECT_EQ(b->cep, "20040020");
        b->btnBusca->click();
        return 0;
    };
    dialogs.answerModal(busca);
    dialogs.answerNo();
    w->btnBuscCEPClick();
    EXPECT_EQ(dialogs.shown().last().text, "Importa Dados CEP ?");
    EXPECT_EQ(w->edtCidade->text(), "");

    dialogs.answerModal(busca);
    dialogs.answerYes();
    w->btnBuscCEPClick();
    EXPECT_EQ((QStringList{w->edtEndereco->text(), w->edtBairro->text(), w->edtCidade->text(), w->edtEstado->text(),
                           w->edtCodMun->text(), w->edtCodigoUF->text(), w->edtNomeEstado->text(),
                           w->cmbUF->currentText(), w->edtCep->text()}),
              (QStringList{"Praça Pio X", "Centro", "Rio de Janeiro", "RJ", "04557", "33", "Rio de Janeiro", "SP",
                           "20040020"}));
}
} // namespace
