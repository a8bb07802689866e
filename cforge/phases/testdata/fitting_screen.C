16000 
16001*******************************************************************************
16002PROCEDURE abread_1                      && Get screen S1 S1 title
16003  PARAMETERS last_flag
16004  PRIVATE temp_num
16005  
16006  exit_req = .f.
16007  temp_num = IIF (last_flag, 4, 1)
16008  DO WHILE temp_num >= 1 .AND. temp_num <= 4
16009    DO CASE
16150 
16151*******************************************************************************
16152PROCEDURE absay_1                       && Say screen S1 S1 title
16153 
16010      CASE temp_num = 1
40000 
40001*******************************************************************************
40002PROCEDURE abgs_1_1                      && Get statements for Field A Desc from File 
40003  PARAMETERS io_type, io_flag
40004  
40005  DO CASE
40006    CASE io_type = 1
40007      X = 1
40008    CASE io_type = 2
40009      Y = 2
40010  ENDCASE
40011  
40012  RETURN
40013*******************************************************************************
16011        DO get_fld WITH 'M->A', '040912000N.NN','abgs_1_1'
16012                                        &&Get field Desc
16013        IF ret_master
16014          RETURN
16015        ENDIF
16016        IF exit_req
16017          temp_num = temp_num - 1
16018          LOOP
16019        ENDIF
16020        DO fpMAIN_s WITH 1, 'RG'        && Search database MAIN MAIN file
16021        IF seek_stat > 0
16022          msg_line2 = std_text[2] + ' MAIN file'
16023          DO zm_newrec WITH 'MAIN'
16024          LOOP
16025        ENDIF
16026        DO absay_1                      && Show the record
40014 
40015*******************************************************************************
40016PROCEDURE abss_1_1                      && Say statements for Field A Desc from File 
40017  PARAMETERS io_type, io_flag
40018  
40019  Z = 3
40020  
40021  RETURN
40022*******************************************************************************
16154    ignore_fld = .f.
16155    DO abss_1_1 WITH 1, ignore_fld
16156    IF ret_master
16157      RETURN
16158    ENDIF
16159    IF .NOT. ignore_fld
16160      SET COLOR TO &f_say
16161      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16162      @ 4, SET_COL(9) SAY LEFT(M->A + SPACE(20), 20) PICTURE user_pic
16163                                        &&Say field Desc
16164      user_pic = ''
16165      
16166      SET COLOR TO &c_screen
16167      DO abss_1_1 WITH 2, ignore_fld
16168      IF ret_master
16169        RETURN
16170      ENDIF
16171    ENDIF
16172    
16027        IF exit_req
16028          temp_num = temp_num - 1
16029          LOOP
16030        ENDIF
16031        IF auto_ref
16032          DO fpREF_s WITH 1, 'RG'       && Seek Ref. REF REF file
16033          IF seek_stat > 0 .AND. seek_stat < 5
16034            msg_line2 = std_text[3]
16035            DO zm_unref WITH 'REF'
16036            auto_ref = .f.
16037            DO absay_1
16038            auto_ref = .t.
16039            DO prt_err
16040            LOOP
16041          ENDIF
16042        ENDIF
40023 
40024*******************************************************************************
40025PROCEDURE abss_1_2                      && Say statements for Field B Desc from File REF
40026  PARAMETERS io_type, io_flag
40027  
40028  W = 1
40029  
40030  RETURN
40031*******************************************************************************
16043        ignore_fld = .f.
16044        DO abss_1_2 WITH 1, ignore_fld
16045        IF ret_master
16046          RETURN
16047        ENDIF
16048        IF .NOT. ignore_fld
16049          SET COLOR TO &f_say
16050          user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16051          @ 5, SET_COL(9) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16052                                        &&Say field Desc
16053          user_pic = ''
16054          
16055          SET COLOR TO &c_screen
16056          DO abss_1_2 WITH 2, ignore_fld
16057          IF ret_master
16058            RETURN
16059          ENDIF
16060        ENDIF
16061        
16173    IF auto_ref
16174      DO fpREF_s WITH 1, 'RG'           && Seek Ref. REF REF file
16175      IF seek_stat > 0 .AND. seek_stat < 5
16176        msg_line2 = std_text[3]
16177        DO zm_unref WITH 'REF'
16178        DO prt_err
16179      ENDIF
16180    ENDIF
16181    ignore_fld = .f.
16182    DO abss_1_2 WITH 1, ignore_fld
16183    IF ret_master
16184      RETURN
16185    ENDIF
16186    IF .NOT. ignore_fld
16187      SET COLOR TO &f_say
16188      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16189      @ 5, SET_COL(9) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16190                                        &&Say field Desc
16191      user_pic = ''
16192      
16193      SET COLOR TO &c_screen
16194      DO abss_1_2 WITH 2, ignore_fld
16195      IF ret_master
16196        RETURN
16197      ENDIF
16198    ENDIF
16199    
16062      CASE temp_num = 3
16063        DO get_fld WITH 'M->C', '060940802N.NN',''
16064                                        &&Get field Desc
16065        IF ret_master
16066          RETURN
16067        ENDIF
16200    SET COLOR TO &f_say
16201    user_pic = IIF (LEN(user_pic) > 0, user_pic, num_pic + '99999.99')
16202    @ 6, SET_COL(9) SAY M->C PICTURE user_pic
16203                                        &&Say field Desc
16204    user_pic = ''
16205    
16206    SET COLOR TO &c_screen
16207    
16068      CASE temp_num = 4
16069        DO get_fld WITH 'M->M', '070983004N.NN',''
16070                                        &&Get field Desc
16071        IF ret_master
16072          RETURN
16073        ENDIF
16208    SET COLOR TO &f_say
16209    MEMOEDIT(M->M, 7, SET_COL(9), 10, SET_COL(38), .f., memo_func2)
16210                                        &&Say field Desc
16211    CLEAR TYPEAHEAD
16212    user_pic = ''
16213    
16214    SET COLOR TO &c_screen
16215    
16074    ENDCASE
16075    IF skip_req
16076      EXIT
16077    ENDIF
16078    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16079  ENDDO
16080  RETURN
16081*******************************************************************************
16216  RETURN
16217*******************************************************************************
16218 
16219*******************************************************************************
16220PROCEDURE abread_2                      && Get screen S2 S2 title
16221  PARAMETERS last_flag
16222  PRIVATE temp_num
16223  
16224  exit_req = .f.
16225  temp_num = IIF (last_flag, 5, 5)
16226  DO WHILE temp_num >= 5 .AND. temp_num <= 5
16227    DO CASE
16278 
16279*******************************************************************************
16280PROCEDURE absay_2                       && Say screen S2 S2 title
16281 
16228      CASE temp_num = 5
16229        IF exit_req
16230          temp_num = temp_num - 1
16231          LOOP
16232        ENDIF
16233        IF auto_ref
16234          DO fpREF_s WITH 1, 'RG'       && Seek Ref. REF REF file
16235          IF seek_stat > 0 .AND. seek_stat < 5
16236            msg_line2 = std_text[3]
16237            DO zm_unref WITH 'REF'
16238            auto_ref = .f.
16239            DO absay_2
16240            auto_ref = .t.
16241            DO prt_err
16242            LOOP
16243          ENDIF
16244        ENDIF
16245        SET COLOR TO &f_say
16246        user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16247        @ 4, SET_COL(9) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16248                                        &&Say field Desc
16249        user_pic = ''
16250        
16251        SET COLOR TO &c_screen
16252        
16282    IF auto_ref
16283      DO fpREF_s WITH 1, 'RG'           && Seek Ref. REF REF file
16284      IF seek_stat > 0 .AND. seek_stat < 5
16285        msg_line2 = std_text[3]
16286        DO zm_unref WITH 'REF'
16287        DO prt_err
16288      ENDIF
16289    ENDIF
16290    SET COLOR TO &f_say
16291    user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16292    @ 4, SET_COL(9) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16293                                        &&Say field Desc
16294    user_pic = ''
16295    
16296    SET COLOR TO &c_screen
16297    
16253    ENDCASE
16254    IF skip_req
16255      EXIT
16256    ENDIF
16257    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16258  ENDDO
16259  RETURN
16260*******************************************************************************
16298  RETURN
16299*******************************************************************************
