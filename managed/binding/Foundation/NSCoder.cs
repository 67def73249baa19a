using System;

using Kestavo.Bridging;

namespace Foundation {
	// The archive an object is decoded from; managed code only passes it on.
	[NativeClass ("NSCoder")]
	public class NSCoder : NSObject {
		protected internal NSCoder (IntPtr handle)
			: base (handle)
		{
		}
	}
}
