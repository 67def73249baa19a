using System;

using Foundation;
using Kestavo.Bridging;

namespace AppKit {
	[NativeClass ("NSResponder")]
	public class NSResponder : NSObject {
		public NSResponder ()
		{
		}

		public NSResponder (NSCoder coder)
			: base (coder)
		{
		}

		protected internal NSResponder (IntPtr handle)
			: base (handle)
		{
		}

		protected NSResponder (NSObjectFlag flag)
			: base (flag)
		{
		}
	}
}
