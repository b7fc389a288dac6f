// A new store's first day, as its manager does it: logged in as a user with the rights for exactly these programs
// and store 01, the application-modal main menu, its tiles and group trees, the look-ups and pick lists.

#include "../MenuTestBase.h"
#include "app/MenuPrincipal.h"
#include "app/Startup.h"
#include "app/frm_MenuDinamico.h"
#include "catalog/grade/frm_ProdutosGrade.h"
#include "catalog/inclusao/frm_ProdutosInclusaoMono.h"
#include "core/ColorButton.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Tela_Login.h"
#include "core/VarGlobais.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "pricing/dados/Precos.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Grade.h"
#include "support/Logado.h"
#include "support/Snapshots.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{
const QString SenhaDoGerente = QStringLiteral("loja2026");
const QString Chave = QStringLiteral("35261212345678000195550010000004561000004561");

class PrimeiroDia : public testsupport::Logado
{
protected:
    // the note arrives and is paid in the same December
    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};

    void SetUp() override
    {
        Logado::SetUp();
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", home.path().toUtf8());
        configuracao().dirExe = home.path() + u'/';
        ASSERT_TRUE(dm.GravaIniFile(home.path())); // the login reads the connection beside the program
        configuracao().versaoIni = QStringLiteral("01.001.259");
        // What the administrator set up before handing the store over: the store's data and shares, its
        // terminal, a bank account and a history code, the store's registries a product needs, and the manager
        // with a profile of these programs only.
        for (const char *pasta : {"XML", "leitura", "gravacao"})
            QDir(home.path()).mkpath(QLatin1String(pasta));
        testfiles::writeBytes(home.filePath(QStringLiteral("gravacao/Config_Tarvela-001.Ini")),
                              "[EMITENTE]\r\nEmit_Cnpj=11.222.333/0001-81\r\n");
        exec(QStringLiteral(
                 "UPDATE lojas SET cnpj = '11222333000181', inscricao = '110042490114', fantasia = 'CENTRO', "
                 "razao_soc = 'MERCADO MODELO LTDA', uf = 'SP', regime = '3', cod_uf = '35', cod_mun = '50308', "
                 "leitura = '%2/leitura/', gravacao = '%2/gravacao' WHERE id_loja = 1;"
                 "INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 1);"
                 "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
                 "('0001012340000001234', '0001', 'BANCO DO BRASIL', '01234', 'CENTRO', '00000012345');"
                 "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0010', 'PAGAMENTO A FORNECEDOR');"
                 "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('01.02.03', 'MERCADORIAS PARA REVENDA');"
                 "INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, 'ARROZ');"
                 "INSERT INTO marcas (id_marca, nomemarca) VALUES (34, 'TIO JOAO');"
                 "INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (7, 'KG', 'QUILO');"
                 "INSERT INTO categorias (id_categoria, descricao, markup, custoper) VALUES "
                 "('01.02.03.04', 'ARROZ', 35, 0);"
                 "INSERT INTO ncm VALUES ('10063021', 'ARROZ SEMIBRANQUEADO');"
                 "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, "
                 "exporta, mod_bc) VALUES (5, 'TRIBUTADO 18', 18, '00', 0, 0, 1, 'T18', 3);"
                 "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs) VALUES (1, '000', '000001', 0.9);"
                 "INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (5, 'GERENTE DE LOJA');"
                 "INSERT INTO usuarios (nome_usuario, login_usuario, senha, tipo_usuario, id_perfil_fk) VALUES "
                 "('ANA GERENTE', 'ana', md5('%1'), '5', 5);"
                 "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) "
                 "SELECT id_usuario, 1, '11222333000181' FROM usuarios WHERE login_usuario = 'ana'")
                 .arg(SenhaDoGerente, home.path()));
        for (const char *programa : Programas)
            exec(QStringLiteral("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES "
                                "(5, 1, '%1', '1')")
                     .arg(QLatin1String(programa)));
        startup::registraJanelas();
        login = std::make_unique<TTelaLogin>();
        login->Ping = [](const QString &) { return true; };
        login->EncerraAplicacao = [] {};
    }
    void TearDown() override
    {
        login.reset();
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        configuracao().versaoIni.clear();
        configuracao().dirExe.clear();
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
        Logado::TearDown();
    }

    // The programs of the manager's profile: the menu's entries and the names the windows check themselves.
    static constexpr const char *Programas[] = {
        "TfrmFornecCli",           "frmFornecCli", "TfrmProdutosGrade", "frmProdutosGrade",  "TfrmProdutosInclusaoMono",
        "frmProdutosInclusaoMono", "TfrmImpNFe",   "TfrmAltPrecosProd", "TfrmAutorizaPagto", "TfrmBaixaContasInd",
        "TfrmCargaPdvMono"};

    // The window of that class opened by a click on the menu's tile.
    QWidget *doQuadro(const char *quadro, const char *classe)
    {
        auto *q = menu->findChild<QWidget *>(QLatin1String(quadro));
        EXPECT_NE(q, nullptr) << quadro;
        if (q)
            QTest::mouseClick(q, Qt::LeftButton);
        return aberta(classe, menu);
    }
    // The open window of that class, owned by `dono` and visible.
    QWidget *aberta(const char *classe, QWidget *dono)
    {
        QWidget *w = forms::findOpenWindow(QLatin1String(classe));
        EXPECT_NE(w, nullptr) << classe;
        if (w)
        {
            bool dele = false; // owned by the window it came from, or by the menu above it
            for (QWidget *p = w->parentWidget(); p && !dele; p = p->parentWidget())
                dele = p == dono || p == menu;
            EXPECT_TRUE(dele) << classe;
            EXPECT_TRUE(w->isVisible() && w->isEnabled()) << classe;
        }
        return w;
    }

    // Types into the field through its window, as the keyboard does: a window the modal menu blocks never gets
    // the keys, and the field keeps what it had.
    static void digita(QWidget *campo, const QString &texto)
    {
        ASSERT_TRUE(campo->isEnabled()) << campo->objectName().toStdString();
        for (QWidget *p = campo; p && p->parentWidget(); p = p->parentWidget()) // its tab chosen first
            if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
                abas && abas->indexOf(p) >= 0)
                abas->setCurrentWidget(p);
        QWindow *janela = campo->window()->windowHandle();
        if (qobject_cast<QLineEdit *>(campo)) // clicked at its start, as the user does
            QTest::mouseClick(janela, Qt::LeftButton, {},
                              campo->mapTo(campo->window(), QPoint(4, campo->height() / 2)));
        else
            campo->setFocus();
        for (const QChar c : texto)
        {
            if (c == u'\r')
                QTest::keyClick(janela, Qt::Key_Return);
            else
                QTest::keyClick(janela, c.toLatin1());
        }
    }
    static void digitaCampo(QLineEdit *campo, const QString &texto)
    {
        campo->clear();
        digita(campo, texto);
        EXPECT_EQ(campo->text(), texto) << campo->objectName().toStdString();
    }
    // A button clicked with the mouse through its window.
    static void clica(QAbstractButton *b)
    {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {}, b->mapTo(b->window(), b->rect().center()));
    }
    // A modal window handed to the handler shown as the program shows it.
    static void mostraModal(QDialog *d)
    {
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
    }

    // Closes a window the step left open; a window that closed itself is gone already.
    template <class W> static void fecha(const QPointer<W> &w)
    {
        if (w)
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every message and question shown, in order.
    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << s.text;
        return out;
    }
    static void foto(QWidget *w, const char *nome)
    {
        w->grab().save(
            testsupport::snapshotPath(QStringLiteral("primeiro-dia-") + QLatin1String(nome) + QStringLiteral(".png")));
    }

public:
    // The day's steps, each from the menu.
    void cadastraParceiros();
    void incluiProduto();
    void recebeNota();
    void alteraPreco();
    void pagaTitulo();
    void fazCarga();

protected:
    // The window of that class opened by a double click on its row of a group's tree.
    QWidget *doGrupo(const char *grupo, const QString &legenda, const char *classe)
    {
        abreDoGrupo(*menu, dialogs, grupo, legenda);
        return aberta(classe, menu);
    }

    QTemporaryDir home;
    std::unique_ptr<TTelaLogin> login;
    TFormMenuPrincipal *menu = nullptr;

private:
    QByteArray m_home;
};

// A supplier by its CNPJ and a customer by her CPF, their municipality typed in the look-up.
void PrimeiroDia::cadastraParceiros()
{
    QPointer<TfrmFornecCli> w = qobject_cast<TfrmFornecCli *>(doQuadro("Panel18", "TfrmFornecCli"));
    ASSERT_TRUE(w);
    struct Parceiro
    {
        bool cpf;
        QString numero, nome, inscricao, municipio;
    };
    const Parceiro parceiros[] = {
        {false, QStringLiteral("12345678000195"), QStringLiteral("DISTRIBUIDORA EXEMPLO"),
         QStringLiteral("110042490114"), QStringLiteral("CAMPINAS")},
        {true, QStringLiteral("52998224725"), QStringLiteral("MARIA DA SILVA"), QString(), QStringLiteral("SAO PAULO")},
    };
    for (const Parceiro &p : parceiros)
    {
        SCOPED_TRACE(p.nome.toStdString());
        dialogs.clear();
        clica(w->btnNovo);
        w->cmbCnpjCpf->setCurrentIndex(p.cpf ? 1 : 0);
        w->mascaracnpjcpf();
        digita(w->edtCnpjCpf, p.numero);
        // the number shows whole, not its first digit scrolled away
        EXPECT_LE(w->edtCnpjCpf->fontMetrics().horizontalAdvance(w->edtCnpjCpf->displayText()) + 1,
                  espacoLinha(w->edtCnpjCpf));
        digitaCampo(w->edtRazaoSocial, p.nome);
        digitaCampo(w->edtNumero, QStringLiteral("120")); // the NF-e's address
        digitaCampo(w->edtCep, QStringLiteral("01001000"));
        if (!p.cpf)
        {
            w->ComboBox1->setCurrentIndex(0); // ICMS contributor
            digitaCampo(w->edtInscricao, p.inscricao);
            foto(w, "fornecedor");
        }
        w->cmbUF->setCurrentIndex(w->cmbUF->findText(QStringLiteral("SP")));
        w->cmbUFChange();
        w->edtDespesa->clear();
        digita(w->edtDespesa, QStringLiteral("010203"));
        dialogs.answerModal(
            [&p](QDialog *d)
            {
                mostraModal(d);
                auto *m = qobject_cast<TfrmConsMun *>(d);
                EXPECT_NE(m, nullptr);
                if (m)
                    digita(m->edtMunicipio, p.municipio);
                return 0;
            });
        clica(w->btnMunicipios);
        clica(w->btnSalvar);
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', id_cnpj, razaosocial, estado, cod_mun, cidade), "
                                    "';' ORDER BY id_cnpj) FROM fornecclientes")),
              QStringLiteral("12345678000195|DISTRIBUIDORA EXEMPLO|SP|09502|Campinas;"
                             "52998224725|MARIA DA SILVA|SP|50308|São Paulo"));
    fecha(w);
}

// Rice sold by the kilogram, with the supplier's barcode the note will carry.
void PrimeiroDia::incluiProduto()
{
    QPointer<TfrmProdutosGrade> grade = qobject_cast<TfrmProdutosGrade *>(doQuadro("Panel17", "TfrmProdutosGrade"));
    ASSERT_TRUE(grade);
    dialogs.clear();
    clica(grade->btnNovo);
    QPointer<TfrmProdutosInclusaoMono> w =
        qobject_cast<TfrmProdutosInclusaoMono *>(aberta("TfrmProdutosInclusaoMono", grade));
    ASSERT_TRUE(w);
    w->Cb_IdentProd->setCurrentIndex(0);
    w->Cb_Marca->setCurrentIndex(0);
    w->Cb_IdentUnidade->setCurrentIndex(0);
    digitaCampo(w->edt_QtdUnidade, QStringLiteral("5"));
    clica(w->btn_GeraDescricao);
    // the category picked in its tree, its markup taken
    dialogs.answerModal(
        [](QDialog *d)
        {
            mostraModal(d);
            QTreeWidget *tv = qobject_cast<TfrmConsCategorias *>(d)->tvCategoria;
            const auto itens = tv->findItems(QStringLiteral("01.02.03.04"), Qt::MatchStartsWith | Qt::MatchRecursive);
            EXPECT_EQ(itens.size(), 1);
            if (!itens.isEmpty())
            {
                tv->scrollToItem(itens.first());
                QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(itens.first()).center());
            }
            d->close();
            return 0;
        });
    dialogs.answerYes(); // "Utiliza o Markup da Categoria ?"
    clica(w->btc_ConsCategoria);
    EXPECT_EQ(w->edt_Categoria->text(), QStringLiteral("01.02.03.04"));
    // the supplier picked in the partners' look-up
    dialogs.answerModal(
        [](QDialog *d)
        {
            mostraModal(d);
            digita(d->findChild<QLineEdit *>(QStringLiteral("edtRazaoSocial")), QStringLiteral("DISTRIB\r"));
            ::StringGrid *g = d->findChild<::StringGrid *>();
            for (int r = 1; g && r < g->RowCount(); ++r)
                if (TFuncGerais::So_NumerosT(g->Cells(0, r)) == u"12345678000195")
                    testsupport::duploClique(*g, 1, r);
            EXPECT_FALSE(d->isVisible());
            return 0;
        });
    clica(w->btc_ConsFab);
    EXPECT_EQ(TFuncGerais::So_NumerosT(w->edt_CnpjFab->text()), QStringLiteral("12345678000195"));
    digitaCampo(w->edtIdCbs, QStringLiteral("1"));
    digitaCampo(w->edt_Peso_Liq, QStringLiteral("5"));
    w->cmb_CstPisCof->setCurrentIndex(0);
    w->cb_Unidade->setCurrentIndex(0);
    digitaCampo(w->edt_Fator, QStringLiteral("1"));
    digitaCampo(w->edt_NCM, QStringLiteral("10063021"));
    w->cmb_Origem->setCurrentIndex(0);
    w->cmb_PerfilFiscal->setCurrentIndex(0);
    w->TransfCamposFiscais();
    digitaCampo(w->edt_Cfop, QStringLiteral("5102"));
    digitaCampo(w->edt_PrecoPadrao, QStringLiteral("15,90"));
    w->Grid_Ean->setRows(
        1, {"07891000100103", "1", " Multiplica", " Proporc.", "", "", "       Não", "", "", "", "       Não"});
    foto(w, "produto");
    dialogs.answerYes();
    clica(w->btnSalvar);
    EXPECT_EQ(textos(),
              (QStringList{QStringLiteral("Utiliza o Markup da Categoria ?"), QStringLiteral("Confirma Gravação ?"),
                           QStringLiteral("Produto não Está Marcado para Exportação no eCommerce."),
                           QStringLiteral("Produto incluído com Sucesso")}));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT concat_ws('|', p.id_produto, p.descricao, e.ean, x.venda) FROM produtos p "
                              "JOIN ean e ON e.id_prod = p.id_produto JOIN prodext x ON x.id_prod = p.id_produto")),
        QStringLiteral("1|ARROZ TIO JOAO 5 KG|07891000100103|15.9000"));
    fecha(grade);
}

// The supplier's note in the import folder, read by its key: the item found by its barcode, the two
// installments the note carries kept, the note saved.
void PrimeiroDia::recebeNota()
{
    QPointer<TfrmImpNFe> w = qobject_cast<TfrmImpNFe *>(doQuadro("Panel7", "TfrmImpNFe"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblBuscaPadrao->text(), QStringLiteral("Busca Padrão em: ") + home.path() + QStringLiteral("/XML/"));
    QString xml = QString::fromUtf8(testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                                         QStringLiteral("/recebimento/nfe-entrada.xml")));
    const qsizetype ini = xml.indexOf(QLatin1String("<cobr>")), fim = xml.indexOf(QLatin1String("</cobr>")) + 7;
    xml.replace(ini, fim - ini,
                QStringLiteral("<cobr><dup><nDup>001</nDup><dVenc>2026-12-20</dVenc><vDup>50.00</vDup></dup>"
                               "<dup><nDup>002</nDup><dVenc>2026-12-30</dVenc><vDup>65.00</vDup></dup></cobr>"));
    xml.replace(QStringLiteral("<vNF>1234.56</vNF>"), QStringLiteral("<vNF>115.00</vNF>"));
    xml.replace(QStringLiteral("<vPag>1234.56</vPag>"), QStringLiteral("<vPag>115.00</vPag>"));
    ASSERT_TRUE(
        testfiles::writeBytes(home.filePath(QStringLiteral("XML/") + Chave + QStringLiteral(".xml")), xml.toUtf8()));

    dialogs.clear();
    dialogs.answerYes(); // "Prossegue com a Importação ?"
    dialogs.answerModal(
        [this](QDialog *d)
        {
            mostraModal(d);
            auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return int(QDialog::Rejected);
            foto(c, "conferencia");
            dialogs.answerModal(
                [](QDialog *p)
                {
                    mostraModal(p);
                    auto *parcelas = qobject_cast<TfrmParcelamento *>(p);
                    EXPECT_NE(parcelas, nullptr);
                    if (parcelas)
                    {
                        EXPECT_EQ(parcelas->StringGrid->Rows(2).join(u'|'), QStringLiteral("02|30/12/2026|65"));
                        parcelas->cbCondicao->setCurrentIndex(0);
                        clica(parcelas->Btn_Grava);
                    }
                    return int(QDialog::Accepted);
                });
            digita(c->edt_Recebimento, QStringLiteral("15122026\r"));
            dialogs.answerYes(); // "Podemos Gravar ?"
            clica(c->Btc1);
            dialogs.answerYes(); // the note
            dialogs.answerNo();  // its mirror
            clica(c->Btc2);
            return int(QDialog::Accepted);
        });
    digita(w->edtChaveNFe, Chave + u'\r');
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Prossegue com a Importação ?"), QStringLiteral("Podemos Gravar ?"),
                                     QStringLiteral("Podemos Gravar a Nota ?"), QStringLiteral("Gravação bem Sucedida"),
                                     QStringLiteral("Deseja Imprimir Espelho da Nota ?")}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', parcela, vencto, valor, tipo), ';' "
                                    "ORDER BY parcela) FROM parcelas")),
              QStringLiteral("001|261220|50.0000|P;002|261230|65.0000|P"));
    fecha(w);
}

// The price of the new product, typed in its store's row.
void PrimeiroDia::alteraPreco()
{
    QPointer<TfrmAltPrecosProd> w = qobject_cast<TfrmAltPrecosProd *>(
        doGrupo("03", QStringLiteral("Alteração de Preços por Produto"), "TfrmAltPrecosProd"));
    ASSERT_TRUE(w);
    dialogs.clear();
    digita(w->edt_IdProd, QStringLiteral("1\r"));
    testsupport::clica(*w->StringGrid, precos::ColVenda, 1);
    digita(w->StringGrid, QStringLiteral("17,90\r"));
    EXPECT_EQ(w->StringGrid->Cells(precos::ColVenda, 1), QStringLiteral("17,90"));
    dialogs.answerYes();
    clica(w->Btc2);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Podemos Gravar os Preços ?"),
                                     QStringLiteral("Preços Alterados de 1 Produtos")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT venda FROM prodext")), QStringLiteral("17.9000"));
    fecha(w);
}

// The note's titles authorised, then the second one paid: picked in the list by a double click on its row.
void PrimeiroDia::pagaTitulo()
{
    const auto busca = [](finance::pagamentos::TfrmSelecaoTitulos *p)
    {
        p->cmbLojas->setCurrentIndex(Logado::item(p->cmbLojas, QStringLiteral("01")));
        p->cmbLojasChange();
        digitaCampo(p->edtDataIni, QStringLiteral("011226"));
        digitaCampo(p->edtDataFim, QStringLiteral("311226"));
        clica(p->Btc1);
    };
    QPointer<TfrmAutorizaPagto> autoriza = qobject_cast<TfrmAutorizaPagto *>(doQuadro("Panel9", "TfrmAutorizaPagto"));
    ASSERT_TRUE(autoriza);
    dialogs.clear();
    busca(autoriza);
    clica(autoriza->btcMarca);
    dialogs.answerYes();
    clica(autoriza->Btc2);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Podemos Autorizar o Pagamento dos Títulos Selecionados ?"),
                                     QStringLiteral("Pagamentos Autorizados")}));
    fecha(autoriza);

    QPointer<TfrmBaixaContasInd> w = qobject_cast<TfrmBaixaContasInd *>(
        doGrupo("07", QStringLiteral("Baixa Contas a Pagar Individualmente"), "TfrmBaixaContasInd"));
    ASSERT_TRUE(w);
    dialogs.clear();
    dialogs.answerModal(
        [&busca](QDialog *d)
        {
            mostraModal(d);
            auto *p = qobject_cast<TfrmConsPagto *>(d);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            busca(p);
            EXPECT_EQ(p->StringGrid->Cells(5, 1).trimmed() + p->StringGrid->Cells(5, 2).trimmed(),
                      QStringLiteral("001002"));
            testsupport::duploClique(*p->StringGrid, 3, 2);
            EXPECT_FALSE(p->isVisible());
            return 0;
        });
    clica(w->btcConsTitulos);
    EXPECT_EQ(QStringList({w->edtNota->text(), w->edtParcela->text(), w->edtValor->text()}),
              QStringList({QStringLiteral("000000456"), QStringLiteral("002"), QStringLiteral("65,00")}));
    digitaCampo(w->edtBanco, QStringLiteral("0001"));
    digitaCampo(w->edtAgencia, QStringLiteral("01234"));
    digitaCampo(w->edtConta, QStringLiteral("00000012345"));
    digitaCampo(w->edtDoc, QStringLiteral("00000077"));
    w->cmbLanctos->setCurrentIndex(0);
    dialogs.answerYes();
    clica(w->btcBaixa);
    EXPECT_EQ(textos(),
              (QStringList{QStringLiteral("Podemos Baixar o Título ?"), QStringLiteral("Gravação Bem Sucedida")}));
    // the title of the row clicked is the one paid
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', parcela, datpag, vlpago), ';' ORDER BY parcela) "
                                    "FROM parcelas")),
              QStringLiteral("001| |0.0000;002|261215|65.0000"));
    fecha(w);
}

// The product file for the store's terminal, with the day's price.
void PrimeiroDia::fazCarga()
{
    QPointer<TfrmCargaPdvMono> w = qobject_cast<TfrmCargaPdvMono *>(doQuadro("Panel22", "TfrmCargaPdvMono"));
    ASSERT_TRUE(w);
    w->cb_Lojas->setCurrentIndex(Logado::item(w->cb_Lojas, QStringLiteral("01")));
    w->cb_LojasChange();
    dialogs.clear();
    dialogs.answerYes();
    clica(w->Btc1);
    EXPECT_EQ(textos(),
              (QStringList{QStringLiteral("Confirma Carga ?"), QStringLiteral("Não pude Acessar a Tabela Tira Teimas"),
                           QStringLiteral("Procedimento Finalizado")}));
    // the product's one barcode at the day's price
    const QString arquivo =
        QString::fromLatin1(testfiles::readBytes(home.filePath(QStringLiteral("leitura/Tarvela_Prod.Txt"))));
    EXPECT_EQ(arquivo.split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("07891000100103ARROZ TIO JOAO 5 KG                     UN "
                                          "00000017900000001790INVNN0000000000000NNC0000T01800000 "
                                          "51020101650076001006302153000000000000000000       N000"
                                          "                                        S00000000101000000          "
                                          "000000001000000000000000000000000000900000000"),
                           QString()}));
    fecha(w);
}

TEST_F(PrimeiroDia, AStoreDoesItsFirstDayThroughTheWindows)
{
    dialogs.answerModal(
        [this](QDialog *d)
        {
            menu = qobject_cast<TFormMenuPrincipal *>(d);
            EXPECT_NE(menu, nullptr);
            if (!menu)
                return 0;
            mostraModal(menu); // as the login shows it
            for (void (PrimeiroDia::*passo)() :
                 {&PrimeiroDia::cadastraParceiros, &PrimeiroDia::incluiProduto, &PrimeiroDia::recebeNota,
                  &PrimeiroDia::alteraPreco, &PrimeiroDia::pagaTitulo, &PrimeiroDia::fazCarga})
                if (!HasFatalFailure())
                    (this->*passo)();
            menu->hide();
            return 0;
        });
    login->show();
    digitaCampo(login->edtUsuario, QStringLiteral("ana"));
    digita(login->edtSenha, SenhaDoGerente + u'\r');
    EXPECT_NE(menu, nullptr) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
} // namespace
