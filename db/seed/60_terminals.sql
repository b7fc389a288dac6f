-- The cash over/short parameters live in row '8', which the windows read and update but never insert.
INSERT INTO par_sobrafalta (id_par, banco, agencia, conta, nomebco, nomeage, receita, despesa, descrec, descdes)
VALUES ('8', '', '', '', '', '', '', '', '', '');
