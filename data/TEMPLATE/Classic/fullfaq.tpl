<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:title:</title>
<link rel="stylesheet" href="tavrik-classic.css">
</head>
<body class="size-:font.size:" style="font-family: :font.face:, Arial, Helvetica, sans-serif; background-image: url(':bgimage.answer:')">
<div id="TOP" class="contents">
<STARTFFQ>
<div class="item"><a href="#:faqfilename:">:question:</a></div>
<ENDFFQ>
</div>
<hr>
<STARTFFA>
<div class="entry" id=":faqfilename:">
<p class="question">:question:</p>
:answer:
<hr>
<nav class="pager" aria-label="Back">
<a href="#TOP">Back to top</a>
<a class="back" href=":mainfaq:#ListOfLinks">Back to :title:</a>
<a href="#TOP">Back to top</a>
</nav>
<hr>
</div>
<ENDFFA>
</body>
</html>
