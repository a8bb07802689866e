* The run-time library's procedures that need no screen, called one by one;
* every result goes as one line to the file named on the command line.
PROCEDURE main(cOut)
  PUBLIC fld_delim, next_prog, nprg_seg, nprg_off, zm_menu, zm_comm, zm_post
  PUBLIC fk_proc[10], fc_proc[10], fk_used[10]
  PUBLIC user_pic, char_pic, num_pic, date_pic, logic_pic
  PRIVATE nOut, cText
  nOut := FCREATE(cOut)
  STORE '' TO user_pic, char_pic, num_pic
  date_pic := '@D'
  logic_pic := 'Y'

  fld_delim := ''
  put_line('SET_COL(9) no delimiters: ' + LTRIM(STR(SET_COL(9))))
  fld_delim := '[]'
  put_line('SET_COL(9) delimiters: ' + LTRIM(STR(SET_COL(9))))
  put_line('SET_CLR(W+,B): ' + SET_CLR('W+', 'B'))
  put_line('SET_CLR(N,W+): ' + SET_CLR('N', 'W+'))
  put_line('SET_CLR(GR): ' + SET_CLR('GR'))

  put_line('picture NU 9.2: ' + zm_get_pic('000040902N.NN', 4, 9, 2))
  put_line('picture NU 6: ' + zm_get_pic('000040600N.NN', 4, 6, 0))
  put_line('picture AN 4 letter !: ' + zm_get_pic('000010400Y!NN', 1, 4, 0))
  put_line('picture CA 3: ' + zm_get_pic('000060300N.NN', 6, 3, 0))
  user_pic := '@R 999-999'
  put_line('picture user: ' + zm_get_pic('000010600N.NN', 1, 6, 0))
  user_pic := ''

  * A typed number against its field (width, decimals): what is wrong, or
  * OK and its value.
  FOR EACH cText IN {{'12345678901', 9, 2}, {'123456', 9, 2}, {'-123456', 9, 2}, {'-12345', 9, 2}, ;
                     {'1.234', 9, 2}, {'1.2.3', 9, 2}, {'1.5', 6, 0}, {'15.', 6, 0}, {'000123', 3, 0}, ;
                     {'12a', 6, 0}, {'42-', 6, 0}, {'', 6, 0}}
    put_line('number ' + cText[1] + ' in ' + LTRIM(STR(cText[2])) + '.' + LTRIM(STR(cText[3])) + ': ' + ;
             IIF(EMPTY(zm_num_error(cText[1], cText[2], cText[3])), ;
                 'OK ' + LTRIM(STR(zm_num_value(cText[1]), 12, 2)), zm_num_error(cText[1], cText[2], cText[3])))
  NEXT

  put_line('key term: ' + zm_key_term('STR(CUSTNO,6)+DTOS(ODATE)') + ' | ' + ;
           zm_key_term('SUBSTR(CODE+NAME,1,3)+X') + ' | ' + zm_key_term("'+'+A") + ' | ' + zm_key_term('AREA'))
  put_line('word swap: ' + zm_word_swap('STR(CUSTNO,6)+STR(CUSTNOX,2)', 'CUSTNO', 'zm_pval'))

  PUBLIC std_delay, bell_req
  std_delay := 2
  bell_req := 'no'
  put_line('settings: ' + LTRIM(STR(zm_setting('msg_row1', 23))) + ' ' + ;
           LTRIM(STR(zm_setting('std_delay', 4))) + ' ' + IIF(zm_setting('bell_req', .t.), 'T', 'F'))

  zm_post := .f.
  put_line('posted before: ' + VALTYPE(zm_posted(2)))
  DO zmpost WITH 2, .t., .t., 3, 6, 6, 9, 4, 2, 17
  DO zmpost WITH 3, .f., .f., 3, 6, 6, 9, 4, 2, 'AB  '
  put_line('posted 2: ' + LTRIM(STR(zm_posted(2))) + ' 3: [' + zm_posted(3) + '] zm_post: ' + IIF(zm_post, 'T', 'F'))
  DO zmpost WITH 11, .t., .t., 3, 6, 6, 9, 4, 2, 5
  put_line('posted 11: ' + VALTYPE(zm_posted(11)))

  AFILL(fk_proc, '')
  AFILL(fc_proc, '')
  AFILL(fk_used, 3)
  fk_proc[2] := '+pick'
  fc_proc[2] := 'standing'
  fk_proc[3] := 'other'
  DO fk_set WITH 2, .t.
  DO fk_set WITH 3, .f.
  put_line('fk_set on 2: used ' + LTRIM(STR(fk_used[2])) + ', off 3: [' + fk_proc[3] + ']')
  DO fk_set WITH 2, .f.
  put_line('fk_set off 2: [' + fk_proc[2] + ']')
  DO fk_set WITH 12, .f.

  zm_menu := 'MENU2.QXF'
  MEMOWRIT(zm_menu, 'V2.0' + CHR(13) + CHR(10) + ;
           '"SHOPMAIN","Main menu","A","1",""' + CHR(13) + CHR(10) + ;
           '"CUSTPRG","Customer, maintenance","B","1",""' + CHR(13) + CHR(10) + ;
           '"ORDPRG","Order entry","C"' + CHR(13) + CHR(10) + '"1",""' + CHR(26))
  put_menu(zm_menu)
  MEMOWRIT('MENU1.QXF', 'SHOPMAIN, Main menu ,A,1' + CHR(10) + 'ORDLIST,Order list,D,2' + CHR(10) + 'SHORT,x')
  put_menu('MENU1.QXF')
  put_menu('MISSING.QXF')

  next_prog := 'ordprg '
  DO set_prog WITH next_prog, VAL('0'), VAL('0')
  put_line('set_prog keeps a chosen program: [' + next_prog + ']')
  zm_menu := 'MISSING.QXF'
  DO set_prog WITH next_prog, VAL('0'), VAL('0')
  put_line('set_prog again, no menu: [' + next_prog + ']')

  zm_comm := 'COMM.TXT'
  cText := 'LIST 1'
  DO put_comm WITH cText, 0, 0
  cText := ''
  DO get_comm WITH cText, 0, 0
  put_line('command: [' + cText + ']')
  FERASE('COMM.TXT')
  DO get_comm WITH cText, 0, 0
  put_line('no command: [' + cText + ']')
  FCLOSE(nOut)
RETURN

PROCEDURE put_line(cLine)
  FWRITE(nOut, cLine + CHR(10))
RETURN

PROCEDURE put_menu(cFile)
  LOCAL aMenu := zm_menu_read(cFile), i
  put_line(cFile + ': ' + LTRIM(STR(LEN(aMenu))) + ' entries')
  FOR i := 1 TO LEN(aMenu)
    put_line('  ' + aMenu[i, 1] + ' | ' + aMenu[i, 2] + ' | ' + aMenu[i, 3])
  NEXT
RETURN
