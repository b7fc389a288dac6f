// Two windows of different registries in alteration at once, as a limited user opens them from the main menu: each
// save, in either order, logs its own table, column and values, and nothing else reaches the change log; likewise a
// deletion in one window while another is in alteration, before and after that one's save.

#include "app/Startup.h"
#include "catalog/ProdutoFixture.h"
#include "catalog/alteracao/ProdutosAltBase.h"
#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/kits/frm_KitComposto.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/FormRegistry.h"
#include "core/janelas/Crud_Padrao.h"
#include "core/usuarios/frm_Usuarios.h"
#include "core/usuarios/frm_UsuariosLojas.h"
#include "finance/bancos/frm_Cheques.h"
#include "finance/cartoes/frm_Cartoes.h"
#include "finance/dre/frm_Despesas.h"
#include "finance/recebimentos/frm_TitulosReceber.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/finalizadoras/frm_Finalizadoras.h"
#include "pos/terminais/frm_PDVLoja.h"
#include "purchasing/compradores/frm_Compradores.h"
#include "registries/bancos/frm_Bancos.h"
#include "registries/categorias/frm_Categorias.h"
#include "registries/devolucoes/frm_Destinos.h"
#include "registries/devolucoes/frm_MotivoDevolucao.h"
#include "registries/fiscal/frm_NCM.h"
#include "registries/fiscal/frm_PerfilFiscal.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "registries/lojas/frm_Lojas.h"
#include "registries/nomes/frm_Nomes.h"
#include "sped/geracao/cadastros/frm_SPED.h"
#include "stock/avarias/frm_AvariasTrocas.h"
#include "support/Grade.h"
#include "support/Limitado.h"
#include "support/TestCertificados.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace alteracoes_simultaneas
{
namespace
{
// The record the window shows with this text (a grid cell, a list or tree item) clicked.
void clicaRegistro(QWidget *janela, const QString &texto)
{
    for (StringGrid *g : janela->findChildren<StringGrid *>())
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c)
                if (g->Cells(c, r).trimmed() == texto)
                {
                    testsupport::clica(*g, c, r);
                    return;
                }
    for (QTableView *g : janela->findChildren<QTableView *>())
    {
        const QAbstractItemModel *m = g->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().trimmed() == texto)
                {
                    const QModelIndex i = m->index(r, c);
                    g->scrollTo(i);
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
                    return;
                }
    }
    for (QListWidget *l : janela->findChildren<QListWidget *>())
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().contains(texto))
            {
                l->scrollToItem(l->item(i));
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
                return;
            }
    for (QTreeWidget *t : janela->findChildren<QTreeWidget *>())
    {
        t->expandAll();
        const auto itens = t->findItems(texto, Qt::MatchContains | Qt::MatchRecursive);
        if (!itens.isEmpty())
        {
            t->scrollToItem(itens.first());
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(itens.first()).center());
            return;
        }
    }
    ADD_FAILURE() << "nada mostra " << texto.toStdString();
}

// A window's button by its name, or else by the text the user reads on it.
QAbstractButton *botao(QWidget *janela, const char *nome, const char *texto)
{
    if (auto *b = janela->findChild<QAbstractButton *>(QLatin1String(nome)))
        return b;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->text() == QLatin1String(texto))
            return b;
    return nullptr;
}

// The field emptied and the text typed into it, as the user does.
void digita(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
}

// A grouping's item (by its code in the chosen list) clicked and taken out with "X".
std::function<void(QWidget *, ui::ScriptedDialogs &)> tiraItem(const QString &codigo)
{
    return [codigo](QWidget *w, ui::ScriptedDialogs &)
    {
        QTableWidget *selecao = w->findChild<QTableWidget *>(QStringLiteral("stgSelecao"));
        ASSERT_NE(selecao, nullptr);
        const auto itens = selecao->findItems(codigo, Qt::MatchExactly);
        ASSERT_FALSE(itens.isEmpty()) << codigo.toStdString();
        selecao->scrollToItem(itens.first());
        QTest::mouseClick(selecao->viewport(), Qt::LeftButton, {}, selecao->visualItemRect(itens.first()).center());
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("btnExcluiProd")), Qt::LeftButton);
    };
}

// The tab of the page a widget is on clicked, as the user does before reaching it.
void mostraPagina(QWidget *alvo, QWidget *janela)
{
    for (QWidget *w = alvo; w && w != janela; w = w->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int i = abas->indexOf(w); i >= 0)
                QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(i).center());
}

// The product alteration's store row double-clicked: the per-store window, once it has read the store's row.
QWidget *lojaDoProduto(const QString &loja)
{
    auto *alt = qobject_cast<TfrmProdutosAlt *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosAlt")));
    EXPECT_NE(alt, nullptr);
    if (!alt)
        return nullptr;
    StringGrid *g = alt->Grid_Lojas;
    mostraPagina(g, alt);
    for (int r = 1; r < g->RowCount(); ++r)
        if (g->Cells(0, r).trimmed() == loja)
        {
            testsupport::duploClique(*g, 1, r);
            break;
        }
    auto *porLoja = qobject_cast<TfrmProdLojas *>(forms::findOpenWindow(QStringLiteral("TfrmProdLojas")));
    EXPECT_NE(porLoja, nullptr) << loja.toStdString();
    if (porLoja)
    {
        EXPECT_TRUE(QTest::qWaitFor([porLoja] { return !porLoja->Timer1->isActive(); }, 5000));
    }
    return porLoja;
}

// Product 1000 with the name, brand and unit its description is built from.
QString produto()
{
    return produtoFixture() + QStringLiteral("INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, "
                                             "'BISCOITO'); INSERT INTO marcas (id_marca, nomemarca) VALUES (34, 'DOCE "
                                             "LAR'); INSERT INTO unidades (id_unidade, siglaunidade, descunidade) "
                                             "VALUES (5, 'UN', 'UNIDADE');");
}

// Store 01's row of product 1000 as the product windows save it (blank columns written as zero, the day and the
// user stamped), so that only the typed change is new; `proprias` are the columns each window writes its own way.
QString lojaGravada(const QString &proprias)
{
    return QStringLiteral("UPDATE prodext SET ideal = 0, alt_data = '260314', usu_alt = 'USUARIO LIMITADO', "
                          "flag_alt = '1', alt_hora = '12:00:00', compraloja = '1', vendeloja = '1', "
                          "quebra_estimada = 0, alt_gond = 0, larg_gond = 0, and_gond = 0, qtd_gond = 0, qtd_min = 0, "
                          "comp_prat = 0, alt_prat = 0, larg_prat = 0, pale_base = 0, pale_alt = 0, pale_total = 0, "
                          "pale_peso = 0, temp_max = 0, temp_min = 0, vida = 0, empilha_max = 0, nivel = 0, "
                          "custadm = 0, %1 WHERE id_prodext = '000000100001'")
        .arg(proprias);
}

// Product 1000 as the product grid's single-store alteration saves it (`tipo` its kind), so that only the typed
// change is new.
QString produtoNaGrade(const QString &tipo = QStringLiteral("tipo_produto"))
{
    return produto() +
           QStringLiteral("UPDATE produtos SET descricao = 'BISCOITO DOCE LAR 20 UN', familia = "
                          "'00000120000034000000520,00', ini_fidel = '260314', tipo_produto = %1 WHERE id_produto = "
                          "1000;")
               .arg(tipo) +
           lojaGravada(QStringLiteral("desc_gondola = 'BISC   CHOC', perecivel = 0, fragil = 0, custmfisc = 8.8"));
}

// The NFC-e parameters as the window shows them here (its time zone option follows the machine's).
QString parametrosNfce()
{
    return QStringLiteral("UPDATE param_nfce SET pref_suf = 'XML_NFCe', pasta_busca = '/srv/nfce/', pasta_versao = "
                          "'/srv/versoes/', fuso_horario = '%1'")
        .arg(TfrmParamNFCeFuso::pegaTimeZone() == u"-03:00" ? QStringLiteral("0") : QStringLiteral("1"));
}

// One window that logs an alteration: how it is opened, the record it alters, and the log it must write.
struct Janela
{
    const char *classe;      // as the menu names it; its own check runs under the name without the T
    QString registro;        // seeds the record
    const char *mostrado;    // the record's text in the window's list: clicked, then Alter (none: a one-record window)
    std::function<QLineEdit *(QWidget *)> campo; // the field it changes
    const char *valor;       // and the text typed there
    const char *alterado;    // what the save says
    QStringList log;         // tabela|campo|de_para|codigo, in log order
    bool administrador = false; // opens for the administrator's login only (still on the limited profile)
    // A window whose Alter opens another window for the record: the entries that one needs, and that window once open
    // (it saves with its own button, after a question answered yes).
    QStringList outras = {};
    std::function<QWidget *()> emAlteracao = {};
    // A change made otherwise than by typing into `campo` (an item taken out of a list).
    std::function<void(QWidget *, ui::ScriptedDialogs &)> muda = {};
    int lojas = 1; // the chain's stores as the login counts them (the product windows differ from two on)
    const char *menu = nullptr; // the window the menu opens, when it is not this one (it opens this one)
    bool pergunta = true; // a window outside the registry frame asks before it saves
};

template <class W> std::function<QLineEdit *(QWidget *)> campo(QLineEdit *W::*membro)
{
    return [membro](QWidget *w) { return dynamic_cast<W &>(*w).*membro; };
}

// Not here: the barcodes' window (TfrmCodigoBarrasAlt) alters its rows only while the product window holds it open
// modal, so no other window can act while it is in alteration.
const Janela Janelas[] = {
    {"TfrmMotivoDevolucao", "INSERT INTO devolucoes (desc_ddm, cc_cred, cc_deb) VALUES ('VENCIDO', '', '')",
     "VENCIDO", campo(&TfrmMotivoDevolucao::edtDescricao), "VENCIDO NA GONDOLA", "Registro alterado com sucesso.",
     {"Devolucoes|desc_ddm|De: VENCIDO p/ VENCIDO NA GONDOLA|1"}},
    {"TfrmDestinos",
     "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.03', 'FRETES'); "
     "INSERT INTO destinos (desc_dest, despesa) VALUES ('LIXO', '02.01.03')",
     "LIXO", campo(&TfrmDestinos::edtDescricao), "AVARIA NO TRANSPORTE", "Registro alterado com sucesso",
     {"Destinos|desc_dest|De: LIXO p/ AVARIA NO TRANSPORTE|1"}},
    {"TfrmNomeProdutos", "INSERT INTO nomeprodutos (nomeproduto) VALUES ('FEIJAO')", "FEIJAO",
     campo(&TfrmNomes::edtChave), "FEIJAO PRETO", "Registro alterado com sucesso",
     {"NomeProdutos|nomeproduto|De: FEIJAO p/ FEIJAO PRETO|1"}},
    {"TfrmBancos",
     "INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', '00123', 'CENTRO', "
     "'00000012345', '1.1.01', '2.1.01', '2')",
     "00123 - CENTRO", campo(&TfrmBancos::edtDebito), "1.1.09", "Registro alterado com sucesso",
     {"Bancos|cc_debito|De: 1.1.01 p/ 1.1.09|0001"}},
    {"TfrmMarcas", "INSERT INTO marcas (nomemarca) VALUES ('TIO JOAO')", "TIO JOAO", campo(&TfrmNomes::edtChave),
     "CAMIL", "Registro alterado com sucesso",
     {"Marcas|nomemarca|De: TIO JOAO p/ CAMIL|1", "Marcas|dat_alt|De:  p/ 260314|1"}},
    {"TfrmCategorias", "INSERT INTO categorias VALUES ('01.00.00.00', 'MERCEARIA', 10, 1)", "MERCEARIA",
     campo(&TfrmCategorias::edtDescCategoria), "MERCEARIA SECA", "Registro alterado com sucesso",
     {"Categorias|descricao|De: MERCEARIA p/ MERCEARIA SECA|01.00.00.00"}},
    {"TfrmGrupamentosEspeciais",
     "INSERT INTO produtos (id_produto, descricao) VALUES (101, 'P1'), (102, 'P2') ON CONFLICT DO NOTHING; "
     "INSERT INTO grespec (id_grespec, descgr) VALUES (7, 'VERAO'); INSERT INTO grespecitens (id_grespec, "
     "id_produto, descproduto) VALUES (7, 101, 'P1'), (7, 102, 'P2')",
     "VERAO", {}, nullptr, "Registro de grupamento alterado com sucesso.",
     // the items are written again: the first one's row now has the next number
     {"GrEspecItens|id_grespecitem|De: 1 p/ 3|7", "GrEspecItens|data_inc|De:  p/ 260314|7",
      "GrEspecItens|usu_inc|De:  p/ USUARIO LIMITADO|7", "GrEspec|Exclusão|Id Grupo: 7 Descr: VERAO Item 102 P2|7"},
     false, {}, {},
     tiraItem(QStringLiteral("102"))},
    {"TfrmUnidades", "INSERT INTO unidades (siglaunidade, descunidade) VALUES ('CX', 'CAIXA')", "CAIXA",
     campo(&TfrmNomes::edtDescricao), "CAIXA FECHADA", "Registro alterado com sucesso",
     {"Unidades|descunidade|De: CAIXA p/ CAIXA FECHADA|1", "Unidades|dat_alt|De:  p/ 260314|1"}},
    {"TfrmNCM", "INSERT INTO ncm (id_ncm, descncm) VALUES ('04011010', 'LEITE UHT') ON CONFLICT (id_ncm) DO UPDATE "
                "SET descncm = 'LEITE UHT'",
     "LEITE UHT", campo(&TfrmNCM::edtDescNcm), "LEITE UHT INTEGRAL", "Registro alterado com sucesso",
     {"Ncm|descncm|De: LEITE UHT p/ LEITE UHT INTEGRAL|04011010"}},
    {"TfrmLinhaProdutos",
     "INSERT INTO produtos (id_produto, descricao) VALUES (111, 'AGUA'), (112, 'SUCO') ON CONFLICT DO NOTHING; "
     "INSERT INTO grlinhas (id_grlinha, descricao) VALUES (5, 'BEBIDAS'); "
     "INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) VALUES (5, 111), (5, 112)",
     "BEBIDAS", {}, nullptr, "Registro de grupo de linha de produto alterado com sucesso.",
     {"GrLinhaItens|id_grlinhaitens|De: 1 p/ 3|5", "GrLinhas|Exclusão|Id Grupo: 5 Descr: BEBIDAS Item 112 SUCO|5"},
     false, {}, {},
     tiraItem(QStringLiteral("112"))},
    {"TfrmFornecCli",
     "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('01.02.03', 'MERCADORIAS') ON CONFLICT DO NOTHING; "
     "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, fantasia, contato, tip_icms, email, endereco, "
     "numero, complemento, bairro, cidade, estado, cep, cod_uf, cod_mun, fones, observacoes, pr1, pr2, cc_cr_efe, "
     "cc_db_efe, cc_cr_aqui, cc_db_aqui, cd_despesa, tipo_id, data_cad, crt, ddd, celular, clifunc, limite, "
     "consumido, conv1, conv2, conv3, tipcli) VALUES ('11222333000181', '110042490114', 'MERCEARIA SAO JORGE', "
     "'SAO JORGE', 'ANA', '1', 'ana@exemplo.com.br', 'RUA DAS FLORES', '120', 'LOJA 2', 'CENTRO', 'SAO PAULO', "
     "'SP', '01001000', '35', '50308', '1133334444', 'ENTREGA DE MANHA', '30', '60', '1.1.01', '2.1.01', "
     "'1.1.02', '2.1.02', '01.02.03', '0', '2026-01-02', '2', '11', '912345678', '0', 1500.5, 0, '7', '0', '0', '3')",
     "11222333000181", campo(&TfrmFornecCli::edtFantasia), "SAO JORGE II", "Registro Gravado com Sucesso",
     {"FornecClientes|fantasia|De: SAO JORGE p/ SAO JORGE II|11222333000181",
      "FornecClientes|data_alt|De:  p/ 2026-03-14|11222333000181"}},
    {"TfrmLojas",
     "INSERT INTO lojas (cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, "
     "fone, cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, serie, senhacert, validade, caminho, "
     "leitura, gravacao, serie_atual, cd) VALUES ('11222333000181', '110042490114', 'MERCADO BOM PRECO LTDA', "
     "'BOM PRECO 2', 'RUA A', '10', ' ', 'CENTRO', 'SAO PAULO', 'SP', '01001000', ' ', '35', '50308', 12, 0, 0, '3', "
     "' ', ' ', 'S1', 'x', '', '', '/mnt/Loja02/Carga/', '/mnt/Loja02/Movimento/', '004', '0')",
     "BOM PRECO 2", campo(&TfrmLojas::edtFantasia), "BOM PRECO II", "Registro alterado com sucesso",
     {"Lojas|fantasia|De: BOM PRECO 2 p/ BOM PRECO II|11222333000181"},
     true},
    {"TfrmUsuarios",
     "INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (3, 'CAIXA'); "
     "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario, senha, usu_cad, dat_cad, usu_alt, tipo_usuario, "
     "id_perfil_fk) VALUES (50, 'MARIA SILVA', 'maria', md5('x'), 'ADMINISTRADOR', '2026-01-02', '', '3', 3); "
     "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) SELECT 50, id_loja, cnpj FROM lojas "
     "WHERE id_loja = 1",
     "maria", campo(&TfrmUsuarios::edtNomeUsuario), "MARIA SOUZA", "Registro alterado com sucesso.",
     {"Usuarios|nome_usuario|De: MARIA SILVA p/ MARIA SOUZA|50", "Usuarios|usu_alt|De:  p/ USUARIO LIMITADO|50",
      "Usuarios|dat_alt|De:  p/ 2026-03-14|50"}},
    {"TfrmDespesas",
     "INSERT INTO despesas (id_despesa, desc_desp, prov_debito) VALUES ('01.00.00', 'PESSOAL', ''), "
     "('01.01.00', 'SALARIOS', ''), ('01.01.01', 'FOLHA', '3.1.1')",
     "FOLHA", campo(&TfrmDespesas::edtDescCategoria), "FOLHA MENSAL", "Registro alterado com sucesso",
     {"Despesas|desc_desp|De: FOLHA p/ FOLHA MENSAL|01.01.01"}},
    {"TfrmTitulosReceber",
     "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, tipo_id) VALUES ('00012345678909', ' ', "
     "'MARIA DA SILVA', '1') ON CONFLICT DO NOTHING; INSERT INTO receitas (id_receita, desc_rece) VALUES "
     "('01.01.01', 'VENDAS A PRAZO') ON CONFLICT DO NOTHING; "
     "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago, "
     "desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, condicao) VALUES ('R', "
     "'00012345678909', '000000050', '001', '001', '260318', 80, ' ', ' ', ' ', ' ', ' ', 0, '01.01.01', '260314', "
     "'12:00:00', 'USUARIO LIMITADO', 1, 'T', 0, 1)",
     "123.456.789-09", campo(&TfrmTitulosReceber::edtValor), "95,50", "Registro de títulos Alterado com sucesso.",
     {"Parcelas|valor|De: 80.0000 p/ 95.5000|1"}},
    {"TfrmCheques",
     "INSERT INTO cheques (bco, age, cc, vl_cheque, dat_cheque, status, observa, cheque, id_talao_fk) VALUES "
     "('0001', '00123', '00000012345', 0, '260314', 'U', 'ALUGUEL', '00000001', 1)",
     "00000001", campo(&TfrmCheques::edtObservacao), "ALUGUEL DE MARCO", "Registro alterado com sucesso",
     {"Cheques|observa|De: ALUGUEL p/ ALUGUEL DE MARCO|1"}},
    {"TfrmAvariasTrocas", "INSERT INTO avariastrocas (desc_troca) VALUES ('QUEBRA')", "QUEBRA",
     campo(&TfrmAvariasTrocas::edtDescricao), "QUEBRA NA LOJA", "Registro alterado com sucesso",
     {"AvariasTrocas|desc_troca|De: QUEBRA p/ QUEBRA NA LOJA|1"}},
    {"TfrmReceitas", "INSERT INTO receitas (id_receita, desc_rece) VALUES ('03.00.00', 'SERVICOS')", "SERVICOS",
     campo(&TfrmDespesas::edtDescCategoria), "SERVICOS PRESTADOS", "Registro alterado com sucesso",
     {"Receitas|desc_rece|De: SERVICOS p/ SERVICOS PRESTADOS|03.00.00"}},
    {"TfrmFinalizadoras",
     "INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento) "
     "VALUES ('007', 'VALE', '01', 'S', 'N', 'D')",
     "VALE", campo(&TfrmFinalizadoras::edtDescricao), "VALE TROCA", "Registro alterado com sucesso",
     {"Finalizadoras|descricao|De: VALE p/ VALE TROCA|1"}},
    {"TfrmCartoes",
     "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS CARTAO'); "
     "INSERT INTO cartoes (desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, tipo, observacao, "
     "cod_receita, cc_credpr, cc_debipr, cc_credef, cc_debief, id_loja_fk, cartao, tipo_cartao) VALUES "
     "('VISA CREDITO', 2.5, 30, 'Respeita prazo em DIAS', '0001', '01234', '00000012345', '1', 'OBS', '01.02.01', "
     "'1.1', '1.2', '1.3', '1.4', 1, 'VISA', '2')",
     "VISA CREDITO", campo(&TfrmCartoes::edtDesc), "VISA DEBITO", "Registro alterado com sucesso",
     {"Cartoes|desc_cart|De: VISA CREDITO p/ VISA DEBITO|1"}},
    {"TfrmCompradores",
     "INSERT INTO compradores (nome, cod_usuario, senha, limite_compra, email) "
     "VALUES ('ANA', 'ana', md5('x'), 1500, 'ana@loja.com')",
     "ANA", campo(&TfrmCompradores::edt_NomeComprador), "ANA MARIA", "Registro alterado com sucesso.",
     {"Compradores|nome|De: ANA p/ ANA MARIA|1"}},
    {"TfrmProdutosGrade",
     produtoNaGrade(),
     "BISCOITO DOCE LAR 20 UN", campo(&TProdutosAltBase::edt_Gondola),
     "BISC DOCES", "Alterado com Sucesso", {"Produtos|gondola|De: BISC RECHEADO p/ BISC DOCES|1000"}, false,
     {QStringLiteral("TfrmProdutosAltMono"), QStringLiteral("frmProdutosAltMono")},
     [] { return forms::findOpenWindow(QStringLiteral("TfrmProdutosAltMono")); }},
    {"TfrmParamNFCeFuso", parametrosNfce(), nullptr, campo(&TfrmParamNFCeFuso::edtPastaVersao), "/srv/versoes2",
     "Registro de configuração atualizado com sucesso.",
     {"Param_NFCe|pasta_versao|De: /srv/versoes/ p/ /srv/versoes2/|Não informado"}},
    {"TfrmSPED", "UPDATE contas_500 SET nvgas = 'A'", nullptr,
     [](QWidget *w) { return dynamic_cast<TfrmSPED &>(*w).campo(QStringLiteral("edtNV5")); }, "S",
     "Contas SPED atualizadas com sucesso.", {"Contas_500|nvgas|De: A p/ S|1"}},
    {"TfrmProdLojas",
     produto() + lojaGravada(QStringLiteral("perecivel = 1, fragil = 1")),
     "BISCOITO | RECHEADO * CHOC", campo(&TfrmProdLojas::edt_Rua), "RUA 9", "Alterado com Sucesso",
     {"ProdExt|rua|De: RUA 4 p/ RUA 9|000000100001"}, false,
     {QStringLiteral("TfrmProdutosAlt"), QStringLiteral("frmProdutosAlt"), QStringLiteral("TfrmProdLojas"),
      QStringLiteral("frmProdLojas")},
     [] { return lojaDoProduto(QStringLiteral("1")); }, {}, 3, "TfrmProdutosGrade"},
    // past the ring: paired with the windows named in `extras` below
    {"TfrmProdutosAlt",
     produto() + QStringLiteral("UPDATE produtos SET descricao = 'BISCOITO DOCE LAR 20 UN', familia = "
                                "'00000120000034000000520,00', ini_fidel = '260314' WHERE id_produto = 1000;") +
         lojaGravada(QStringLiteral("perecivel = 1, fragil = 1")),
     "BISCOITO DOCE LAR 20 UN", campo(&TProdutosAltBase::edt_Gondola), "BISC DOCES", "Cadastro Atualizado !",
     {"Produtos|gondola|De: BISC RECHEADO p/ BISC DOCES|1000"}, false, {QStringLiteral("TfrmProdutosAlt"), QStringLiteral("frmProdutosAlt")},
     [] { return forms::findOpenWindow(QStringLiteral("TfrmProdutosAlt")); }, {}, 3, "TfrmProdutosGrade"},
};
constexpr int NumJanelas = int(std::size(Janelas));
constexpr int NumAnel = 25; // the ring of windows each paired with the next
static_assert(NumJanelas == NumAnel + 1);

// Every window of the program registered, the limited user working from the modal main menu.
class Simultaneas : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
        startup::registraJanelas();
        // the stores' window writes the configuration file beside the program
        ASSERT_TRUE(pasta.isValid());
        configuracao().dirExe = pasta.path() + u'/';
        // and the product windows show the folder's no-picture image
        QDir(pasta.path()).mkpath(QStringLiteral("IMAGENS"));
        QImage semImagem(8, 8, QImage::Format_RGB32);
        semImagem.fill(Qt::blue);
        ASSERT_TRUE(semImagem.save(pasta.path() + QStringLiteral("/IMAGENS/semimagem.JPG"), "JPG"));
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    }
    void TearDown() override
    {
        configuracao().dirExe.clear();
        testsupport::Limitado::TearDown();
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
    }

    // The limited user granted these windows, each opened from the menu at the size the store's screens have.
    QList<QWidget *> abre(std::initializer_list<const Janela *> janelas)
    {
        QStringList entradas;
        bool administrador = false;
        for (const Janela *j : janelas)
        {
            exec(j->registro);
            const char *classe = j->menu ? j->menu : j->classe;
            entradas << QLatin1String(classe) << QLatin1String(classe + 1) << j->outras;
            administrador = administrador || j->administrador;
            sessao().numLojas = qMax(sessao().numLojas, j->lojas);
        }
        entraLimitado({QStringLiteral("01")}, entradas);
        dm.BuscaProdMarcas(); // as the login loads them
        if (administrador)
        {
            sessao().login = QStringLiteral("quilpo");
            sessao().idUsuario = scalar("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'").toInt();
        }
        dialogs.clear();
        QList<QWidget *> abertas;
        for (const Janela *j : janelas)
        {
            QWidget *w = abrePeloMenu(QLatin1String(j->menu ? j->menu : j->classe));
            EXPECT_NE(w, nullptr) << j->classe << " " << dialogs.messages().join(u'|').toStdString();
            if (!w)
                return {};
            w->resize(1366, 768);
            abertas << w;
        }
        EXPECT_EQ(dialogs.messages(), QStringList());
        return abertas;
    }
    // The record clicked and Alter pressed: the window in alteration (the one Alter opened, if it opens one).
    QPointer<QWidget> altera(const Janela &j, QWidget *w)
    {
        SCOPED_TRACE(j.classe);
        dialogs.clear();
        if (j.mostrado)
            clicaRegistro(w, QString::fromUtf8(j.mostrado));
        QAbstractButton *editar = botao(w, "btnEditar", "Alterar");
        if (auto *c = dynamic_cast<TCrudPadrao *>(w))
            editar = c->btnEditar;
        EXPECT_NE(editar, nullptr);
        if (editar)
            QTest::mouseClick(editar, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList());
        QPointer<QWidget> emAlteracao = j.emAlteracao ? j.emAlteracao() : w;
        EXPECT_NE(emAlteracao, nullptr);
        if (auto *c = dynamic_cast<TCrudPadrao *>(emAlteracao.data()))
        {
            EXPECT_EQ(c->pBotao, "ALT");
        }
        return emAlteracao;
    }
    // The field changed and Save pressed: its own message, and the change log's rows since the last save are this
    // save's own (before the first save there are none: opening and altering log nothing).
    void salva(const Janela &j, const QPointer<QWidget> &w)
    {
        SCOPED_TRACE(j.classe);
        ASSERT_NE(w, nullptr);
        dialogs.clear();
        if (j.muda)
            j.muda(w, dialogs);
        else
            digita(j.campo(w), QString::fromUtf8(j.valor));
        auto *c = dynamic_cast<TCrudPadrao *>(w.data());
        if (!c && j.pergunta)
            dialogs.answerYes();
        QTest::mouseClick(c ? c->btnSalvar : botao(w, "btnSalvar", "Gravar"), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(j.alterado)});
        EXPECT_TRUE(dialogs.allAnswersUsed());
        if (c)
        {
            EXPECT_EQ(c->pBotao, "NUL");
        }
        const QString log = scalar(QStringLiteral("SELECT string_agg(concat_ws('|', tabela, campo, de_para, codigo), "
                                                  "';' ORDER BY id_log) FROM log_alteracoes WHERE id_log > %1")
                                       .arg(m_ultimoLog));
        EXPECT_EQ(log.split(u';', Qt::SkipEmptyParts), j.log);
        m_ultimoLog = scalar("SELECT coalesce(max(id_log), 0) FROM log_alteracoes").toLongLong();
    }

    const relogio::Fixo dia{QDate(2026, 3, 14)}; // the alteration date some windows log
    QTemporaryDir pasta;
    QByteArray m_home;
    qint64 m_ultimoLog = 0; // the last change-log row a save was checked to the end of
};

// Each window alone: the table's row says how it is altered and what it logs.
class CadaJanela : public Simultaneas, public ::testing::WithParamInterface<int>
{
};

TEST_P(CadaJanela, LogsItsOwnAlteration)
{
    const Janela &j = Janelas[GetParam()];
    const QList<QWidget *> w = abre({&j});
    ASSERT_EQ(w.size(), 1);
    salva(j, altera(j, w[0]));
}

INSTANTIATE_TEST_SUITE_P(Alteracoes, CadaJanela, ::testing::Range(0, NumJanelas),
                         [](const ::testing::TestParamInfo<int> &i) { return std::string(Janelas[i.param].classe); });

// A window and the next one in the table (the last with the first), both in alteration, the first begun first.
struct Par
{
    int a;
    int b;
    bool aSalvaPrimeiro;
};
void PrintTo(const Par &p, std::ostream *os)
{
    *os << Janelas[p.a].classe << " e " << Janelas[p.b].classe
        << (p.aSalvaPrimeiro ? " salva primeiro" : " salva depois");
}

class DuasJanelas : public Simultaneas, public ::testing::WithParamInterface<Par>
{
};

TEST_P(DuasJanelas, EachSaveLogsItsOwnRecord)
{
    const Janela &a = Janelas[GetParam().a];
    const Janela &b = Janelas[GetParam().b];
    const QList<QWidget *> w = abre({&a, &b});
    ASSERT_EQ(w.size(), 2);
    const QPointer<QWidget> emA = altera(a, w[0]);
    const QPointer<QWidget> emB = altera(b, w[1]);
    if (GetParam().aSalvaPrimeiro)
    {
        salva(a, emA);
        salva(b, emB);
    }
    else
    {
        salva(b, emB);
        salva(a, emA);
    }
}

std::vector<Par> pares()
{
    std::vector<Par> p;
    for (int i = 0; i < NumAnel; ++i)
        p.insert(p.end(), {{i, (i + 1) % NumAnel, true}, {i, (i + 1) % NumAnel, false}});
    // the multi-store product alteration, beside the NFC-e parameters
    p.insert(p.end(), {{25, 22, true}, {25, 22, false}});
    return p;
}

INSTANTIATE_TEST_SUITE_P(Alteracoes, DuasJanelas, ::testing::ValuesIn(pares()),
                         [](const ::testing::TestParamInfo<Par> &i)
                         {
                             const std::string a = Janelas[i.param.a].classe;
                             const std::string b = Janelas[i.param.b].classe;
                             return i.param.aSalvaPrimeiro ? a + "_" + b + "_salvaA" : a + "_" + b + "_salvaB";
                         });

// One window that logs a deletion: how it is opened (as `janela` says), how its record is chosen and deleted (the
// question answered yes), what it says and logs; `par` is the table's window in alteration meanwhile.
struct Exclusao
{
    Janela janela;
    std::function<void(QWidget *, ui::ScriptedDialogs &)> exclui; // the question it asks answered yes beforehand
    QStringList mensagens;
    QStringList log; // tabela|campo|de_para|codigo, in log order
    int par;
    int perguntas = 1; // the questions it asks, each answered yes
};

// The delete button of a window, pressed.
void deleta(QWidget *w)
{
    auto *c = dynamic_cast<TCrudPadrao *>(w);
    QAbstractButton *b = c ? c->btnDeletar : w->findChild<QAbstractButton *>(QStringLiteral("btnDeletar"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The record shown with this text clicked, then deleted.
std::function<void(QWidget *, ui::ScriptedDialogs &)> excluiRegistro(const QString &texto)
{
    return [texto](QWidget *w, ui::ScriptedDialogs &)
    {
        clicaRegistro(w, texto);
        deleta(w);
    };
}

// The chooser's item that begins with this text taken with the arrow keys, as the user does.
void escolheComTeclas(QComboBox *c, const QString &inicio)
{
    ASSERT_NE(c, nullptr);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && !c->currentText().startsWith(inicio); ++i)
        QTest::keyClick(c, Qt::Key_Down);
    ASSERT_TRUE(c->currentText().startsWith(inicio)) << inicio.toStdString();
}

// A chooser's item taken, then the record shown with this text (if any) clicked and deleted.
template <class W>
std::function<void(QWidget *, ui::ScriptedDialogs &)> excluiEscolhido(QComboBox *W::*combo, const QString &item,
                                                                      const QString &texto = {})
{
    return [combo, item, texto](QWidget *w, ui::ScriptedDialogs &)
    {
        escolheComTeclas(dynamic_cast<W &>(*w).*combo, item);
        if (!texto.isEmpty())
            clicaRegistro(w, texto);
        deleta(w);
    };
}

// The users' window's Stores button: its store links (a modal window, answered by script) shown, this user's link
// clicked and deleted there.
void excluiVinculo(QWidget *usuarios, ui::ScriptedDialogs &dialogos)
{
    dialogos.answerModal(
        [](QDialog *d)
        {
            EXPECT_NE(qobject_cast<TfrmUsuariosLojas *>(d), nullptr);
            d->show(); // as its modal loop shows it
            d->resize(1366, 768);
            if (!d->isVisible())
            {
                ADD_FAILURE() << "fechou ao abrir";
                return 0;
            }
            clicaRegistro(d, QStringLiteral("BRUNO"));
            deleta(d);
            d->hide();
            return 0;
        });
    QTest::mouseClick(dynamic_cast<TfrmUsuarios &>(*usuarios).btnLojas, Qt::LeftButton);
}

// The product grid's product altered, one of its sub-records' windows (modal, answered by script) opened from the
// alteration with this button, the row showing this text clicked and deleted there.
template <class Editor>
std::function<void(QWidget *, ui::ScriptedDialogs &)> excluiDaAlteracao(QPushButton *TProdutosAltBase::*abre,
                                                                        const QString &texto)
{
    return [abre, texto](QWidget *grade, ui::ScriptedDialogs &dialogos)
    {
        clicaRegistro(grade, QStringLiteral("BISCOITO DOCE LAR 20 UN"));
        QAbstractButton *editar = botao(grade, "btnEditar", "Alterar");
        ASSERT_NE(editar, nullptr);
        QTest::mouseClick(editar, Qt::LeftButton);
        auto *alt = dynamic_cast<TProdutosAltBase *>(forms::findOpenWindow(QStringLiteral("TfrmProdutosAltMono")));
        ASSERT_NE(alt, nullptr);
        alt->resize(1366, 768);
        dialogos.answerModal(
            [texto](QDialog *d)
            {
                EXPECT_NE(qobject_cast<Editor *>(d), nullptr);
                d->show(); // as its modal loop shows it
                if (!d->isVisible())
                {
                    ADD_FAILURE() << "fechou ao abrir";
                    return 0;
                }
                clicaRegistro(d, texto);
                deleta(d);
                d->hide();
                return 0;
            });
        mostraPagina(alt->*abre, alt);
        QTest::mouseClick(alt->*abre, Qt::LeftButton);
    };
}

Janela abertaPeloMenu(const char *classe, const QString &registro)
{
    return {classe, registro, nullptr, {}, nullptr, nullptr, {}};
}

const Exclusao Exclusoes[] = {
    {abertaPeloMenu("TfrmPerfilFiscal", QStringLiteral("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, "
                                                       "icms, cst) VALUES (13, 'LIVRE', 7, '00')")),
     excluiEscolhido(&TfrmPerfilFiscal::cmbDescPerfil, QStringLiteral("13 - LIVRE")),
     {"Registro de perfil excluido com sucesso.\nOk"},
     {"Perfil_Fiscal|Exclusão| Cód.Perfil_Fiscal 13  Descrição LIVRE|13"}, 0},
    {abertaPeloMenu("TfrmPerfilUsuario",
                    QStringLiteral("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (21, 'ESTOQUE')")),
     excluiRegistro(QStringLiteral("ESTOQUE")), {"Excluído com Sucesso"},
     {"PerfilUsuarios|Exclusão|Código: 21 Desc.: ESTOQUE Excluiu Perfil: 21|21"}, 1},
    {abertaPeloMenu("TfrmPDVLoja",
                    QStringLiteral("INSERT INTO pdv_loja (id_pdvloja, id_loja, numpdv) VALUES (40, 1, 5)")),
     excluiEscolhido(&TfrmPDVLoja::cmbLojas, QStringLiteral("01"), QStringLiteral("5")), {"Registro excluido com sucesso."},
     {"Pdv_Loja|Exclusão|Id 40 Descrição: Sem descrição|40"}, 2},
    {abertaPeloMenu("TfrmBcoLinkLanctos", QStringLiteral("INSERT INTO bco_link VALUES ('0001101', '0001', '101', "
                                                         "'TAR1', 'TAR PACOTE', 'D')")),
     excluiRegistro(QStringLiteral("TAR PACOTE")), {"Excluído com Sucesso"},
     {"Bco_Link|Exclusão|Bco: 0001 Cd.Bco: 101 Cd.Nosso: TAR1|0001-101"}, 3},
    {{"TfrmUsuariosLojas",
      QStringLiteral("INSERT INTO perfilusuarios (id_perfil, desc_perfil) VALUES (22, 'REPOSITOR'); "
                     "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario, id_perfil_fk) VALUES (60, "
                     "'BRUNO', 'bruno', 22); INSERT INTO usu_lojas (id_usu_loja, id_usuarios_fk, id_lojas_fk, "
                     "cnpj_loja) VALUES (70, 60, 1, '')"),
      nullptr, {}, nullptr, nullptr, {}, false,
      {QStringLiteral("TfrmUsuariosLojas"), QStringLiteral("frmUsuariosLojas")}, {}, {}, 1, "TfrmUsuarios"},
     excluiVinculo, {"Registro excluído com sucesso"}, {"UsuariosLojas|Exclusão|Id 70 Descrição: BRUNO/LOJA 01|70"},
     13},
    // opened modal by the product's alteration (as row 21 reaches it), so nothing else acts while it is open; the
    // other window's alteration stands across it
    {{"TfrmCodigoFornecAlt", produtoNaGrade(), nullptr, {}, nullptr, nullptr, {}, false,
      {QStringLiteral("TfrmProdutosAltMono"), QStringLiteral("frmProdutosAltMono"), QStringLiteral("TfrmCodigoFornecAlt"),
       QStringLiteral("frmCodigoFornecAlt")},
      {}, {}, 1, "TfrmProdutosGrade"},
     // the name as the product's read gives it: its asterisk between blanks a blank
     excluiDaAlteracao<TfrmCodigoFornecAlt>(&TProdutosAltBase::btc_IncFornec, QStringLiteral("BR-778")),
     {"Excluído com Sucesso"},
     {"Fornec_Codigos|Exclusão|Cód.Fornec: BR-778 Razão Soc.:DISTRIBUIDORA   NORTE|1000"}, 20},
    {{"TfrmKitComposto",
      produtoNaGrade(QStringLiteral("3")), // a kit of its two items
      nullptr, {}, nullptr, nullptr, {}, false,
      // the editor of a product's items checks its own program
      {QStringLiteral("TfrmProdutosAltMono"), QStringLiteral("frmProdutosAltMono"), QStringLiteral("frmKitCompostoAlt")},
      {}, {}, 1, "TfrmProdutosGrade"},
     excluiDaAlteracao<TfrmKitComposto>(&TProdutosAltBase::btc_Kit, QStringLiteral("FARINHA TRIGO")),
     {"Excluído com Sucesso"},
     {"Composto|Exclusão| Cód.Produto: 1000  Descrição: BISCOITO DOCE LAR 20 UN   Cód.Item: 1001  Desc.Item: FARINHA "
      "TRIGO Qt.0,6|1000"},
     15},
    // the deletions of windows the table alters, beside another's alteration
    {abertaPeloMenu("TfrmMotivoDevolucao",
                    QStringLiteral("INSERT INTO devolucoes (desc_ddm, cc_cred, cc_deb) VALUES ('AVARIADO', '', '')")),
     excluiRegistro(QStringLiteral("AVARIADO")), {"Registro excluido com sucesso"},
     {"Devolucoes|Exclusão|Id 1 Desc: AVARIADO|1"}, 5},
    {abertaPeloMenu("TfrmAvariasTrocas", QStringLiteral("INSERT INTO avariastrocas (desc_troca) VALUES ('FURTO')")),
     excluiRegistro(QStringLiteral("FURTO")), {"Registro excluido com sucesso."},
     {"AvariasTrocas|Exclusão|Id 1 Descrição: FURTO|1"}, 0},
    {abertaPeloMenu("TfrmDestinos",
                    QStringLiteral("INSERT INTO destinos (desc_dest, despesa) VALUES ('DOACAO', '')")),
     excluiRegistro(QStringLiteral("DOACAO")), {"Registro de destino excluido com sucesso."},
     {"Destinos|Exclusão|Id 1 Descrição: DOACAO Desp.|1"}, 2},
    {abertaPeloMenu("TfrmNomeProdutos", QStringLiteral("INSERT INTO nomeprodutos (nomeproduto) VALUES ('ARROZ')")),
     excluiRegistro(QStringLiteral("ARROZ")), {"Registro excluído com sucesso"},
     {"NomeProdutos|Exclusão| Id Nome Prod.: 1  Descrição: ARROZ|0000001"}, 3, 2},
    {abertaPeloMenu("TfrmMarcas", QStringLiteral("INSERT INTO marcas (nomemarca) VALUES ('NESTLE')")),
     excluiRegistro(QStringLiteral("NESTLE")), {"Registro excluído com sucesso"},
     {"Marcas|Exclusão|Id Marca: 1 Marca: NESTLE|1"}, 7, 2},
    {abertaPeloMenu("TfrmUnidades",
                    QStringLiteral("INSERT INTO unidades (siglaunidade, descunidade) VALUES ('PC', 'PECA')")),
     excluiRegistro(QStringLiteral("PECA")), {"Registro excluído com sucesso"},
     {"Unidades|Exclusão|Id 1 Descrição: PECA|1"}, 4, 2},
    {abertaPeloMenu("TfrmBancos", QStringLiteral("INSERT INTO bancos VALUES ('0341.00500.00000098765', '0341', "
                                                 "'ITAU', '00500', 'PAULISTA', '00000098765', '1.1.02', '2.1.02', "
                                                 "'2')")),
     excluiRegistro(QStringLiteral("00500 - PAULISTA")), {"Registro excluido com sucesso"},
     {"Bancos|Exclusão|Banco 0341 Agência: 00500 PAULISTA CC: 00000098765|0341"}, 15},
    {abertaPeloMenu("TfrmFinalizadoras",
                    QStringLiteral("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, "
                                   "e_complemento) VALUES ('008', 'PIX', '01', 'N', 'N', 'D')")),
     excluiRegistro(QStringLiteral("PIX")), {"Registro de finalizadora excluido com sucesso."},
     {"Finalizadoras|Exclusão|Id 1 Descrição: PIX|1"}, 19},
    {abertaPeloMenu("TfrmCompradores",
                    QStringLiteral("INSERT INTO compradores (nome, cod_usuario, senha, limite_compra, email) VALUES "
                                   "('BETO', 'beto', md5('x'), 900, 'beto@loja.com')")),
     // its deletion writes no change-log row: nor may the other window's
     excluiRegistro(QStringLiteral("BETO")), {"Registro de comprador excluido com sucesso."}, {}, 18, 2},
    {abertaPeloMenu("TfrmNCM", QStringLiteral("INSERT INTO ncm (id_ncm, descncm) VALUES ('22021000', 'AGUA "
                                              "MINERAL') ON CONFLICT (id_ncm) DO UPDATE SET descncm = 'AGUA MINERAL'")),
     excluiRegistro(QStringLiteral("AGUA MINERAL")), {"Registro excluído com sucesso"},
     {"Ncm|Exclusão| NCM: 2202.10.00  Descrição: AGUA MINERAL|22021000"}, 5},
};

// A deletion while another window is in alteration, before or after that one's save.
struct ExclusaoPar
{
    int e;
    bool excluiAntes;
};
void PrintTo(const ExclusaoPar &p, std::ostream *os)
{
    *os << Exclusoes[p.e].janela.classe << (p.excluiAntes ? " exclui antes" : " exclui depois");
}

class ExclusaoEmAlteracao : public Simultaneas, public ::testing::WithParamInterface<ExclusaoPar>
{
protected:
    void exclui(const Exclusao &e, QWidget *w)
    {
        SCOPED_TRACE(e.janela.classe);
        dialogs.clear();
        for (int i = 0; i < e.perguntas; ++i)
            dialogs.answerYes();
        e.exclui(w, dialogs);
        EXPECT_EQ(dialogs.messages(), e.mensagens);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        const QString log = scalar(QStringLiteral("SELECT string_agg(concat_ws('|', tabela, campo, de_para, codigo), "
                                                  "';' ORDER BY id_log) FROM log_alteracoes WHERE id_log > %1")
                                       .arg(m_ultimoLog));
        EXPECT_EQ(log.split(u';', Qt::SkipEmptyParts), e.log);
        m_ultimoLog = scalar("SELECT coalesce(max(id_log), 0) FROM log_alteracoes").toLongLong();
    }
};

TEST_P(ExclusaoEmAlteracao, EachRowNamesItsOwnRecord)
{
    const Exclusao &e = Exclusoes[GetParam().e];
    const Janela &a = Janelas[e.par];
    const QList<QWidget *> w = abre({&a, &e.janela});
    ASSERT_EQ(w.size(), 2);
    const QPointer<QWidget> emA = altera(a, w[0]);
    if (GetParam().excluiAntes)
    {
        exclui(e, w[1]);
        salva(a, emA);
    }
    else
    {
        salva(a, emA);
        exclui(e, w[1]);
    }
}

std::vector<ExclusaoPar> exclusoes()
{
    std::vector<ExclusaoPar> p;
    for (int i = 0; i < int(std::size(Exclusoes)); ++i)
        p.insert(p.end(), {{i, true}, {i, false}});
    return p;
}

INSTANTIATE_TEST_SUITE_P(Exclusoes, ExclusaoEmAlteracao, ::testing::ValuesIn(exclusoes()),
                         [](const ::testing::TestParamInfo<ExclusaoPar> &i)
                         {
                             const Exclusao &e = Exclusoes[i.param.e];
                             return std::string(e.janela.classe) + "_" + Janelas[e.par].classe +
                                    (i.param.excluiAntes ? "_excluiAntes" : "_excluiDepois");
                         });

// The store certificate's window: its store altered by typing the password, picking the PFX (the file picker and the
// certificate chooser answered by script) and saving; made when the certificates are, on the store with their CNPJ.
Janela certificado()
{
    const testsefaz::Certificados &c = testsefaz::certificados();
    Janela j = abertaPeloMenu("TfrmConfCertificados", QStringLiteral("UPDATE lojas SET cnpj = '%1', fantasia = "
                                                                     "'LOJA CERTIFICADA' WHERE id_loja = 1")
                                                          .arg(c.cnpj));
    j.mostrado = "LOJA CERTIFICADA";
    j.alterado = "Configurações Gravadas c/Sucesso";
    j.muda = [](QWidget *w, ui::ScriptedDialogs &dialogos)
    {
        auto &conf = dynamic_cast<TfrmConfCertificados &>(*w);
        digita(conf.edtSenha, QString::fromLatin1(testsefaz::certificados().senha));
        dialogos.answerFile(testsefaz::certificados().clientePfx);
        QTest::mouseClick(conf.btnCaminhoCert, Qt::LeftButton);
        dialogos.answerModal([](QDialog *) { return int(QDialog::Accepted); });
        QTest::mouseClick(conf.btn1, Qt::LeftButton);
    };
    j.pergunta = false;
    // the client certificate's serial, its expiry a year from when it was made, the file and the password's mark
    j.log = {QStringLiteral("Lojas|serie|De:  p/ 5A3F1C7E9B2D4601|") + c.cnpj,
             QStringLiteral("Lojas|validade|De:  p/ %1|").arg(QDate::currentDate().addDays(365).toString(
                 QStringLiteral("dd/MM/yyyy"))) + c.cnpj,
             QStringLiteral("Lojas|caminho|De:  p/ ") + c.clientePfx + u'|' + c.cnpj,
             QStringLiteral("Lojas|senhacert|Alterada|") + c.cnpj};
    return j;
}

// The certificate's save alone and beside another registry's alteration, in either order.
class CertificadoEmAlteracao : public Simultaneas, public ::testing::WithParamInterface<int>
{
};

TEST_P(CertificadoEmAlteracao, EachSaveLogsItsOwnRecord)
{
    const Janela c = certificado();
    if (GetParam() == 0)
    {
        const QList<QWidget *> w = abre({&c});
        ASSERT_EQ(w.size(), 1);
        salva(c, altera(c, w[0]));
        return;
    }
    const Janela &a = Janelas[0];
    const QList<QWidget *> w = abre({&a, &c});
    ASSERT_EQ(w.size(), 2);
    const QPointer<QWidget> emA = altera(a, w[0]);
    const QPointer<QWidget> emC = altera(c, w[1]);
    if (GetParam() == 1)
    {
        salva(a, emA);
        salva(c, emC);
    }
    else
    {
        salva(c, emC);
        salva(a, emA);
    }
}

std::string nomeCertificado(const ::testing::TestParamInfo<int> &i)
{
    return i.param == 0 ? "Sozinha" : i.param == 1 ? "TfrmMotivoDevolucao_salvaA" : "TfrmMotivoDevolucao_salvaB";
}

INSTANTIATE_TEST_SUITE_P(Certificado, CertificadoEmAlteracao, ::testing::Values(0, 1, 2), nomeCertificado);
} // namespace
} // namespace alteracoes_simultaneas
